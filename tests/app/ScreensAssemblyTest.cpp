// The screens of the assembled garden, in-process: the menu and what each of its entries opens,
// the options applied at once (volumes, inverted camera, a rebound key, the interface size), the
// quit that saves first, and text contrast on every panel in landscape and portrait.
#include <gtest/gtest.h>

#include <memory>

#include "ContrastCheck.h"
#include "GardenTestScene.h"
#include "ambience/BackgroundColour.h"
#include "app/SceneAssembly.h"
#include "core/audio/AudioManager.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Camera.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "input/KeyBindings.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"
#include "simulation/TreeManager.h"
#include "decoration/Decoration.h"
#include "decoration/DecorationManager.h"
#include "ui/ControlsMenu.h"
#include "ui/StoreCard.h"
#include "ui/StoreUI.h"
#include "ui/DisplayMenu.h"
#include "ui/SettingsMainMenu.h"
#include "ui/InGameMenu.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace {

using namespace VerdaneApp;
using Verdane::UIStates;

// Fixture that runs the whole garden in-process. Open builds the scene over in-memory files; Key
// and Click then feed the input state and step frames, and the tests read the outcome from the
// live objects or from the files written. Open has to come before any other helper, because it
// fills both scene and garden. The garden is only read while its scene is alive.
class Screens : public ::testing::Test {
protected:
    void Open(int w = 1280, int h = 720) {
        GardenOptions options;
        // Quitting only counts here, so a test can see that it was asked for and how often while
        // the process goes on.
        options.quit = [this] { ++quits; };
        // The same in-memory files serve every Open of one test, so a second garden starts with
        // whatever the first one wrote.
        garden = garden_test::OpenGarden(scene, resources, input, options, [&](engine::Scene& s) {
            s.screen().width = w;
            s.screen().height = h;
            s.Service<engine::PlatformServices>().SetFiles(&files);
        });
        Frames(3);
    }
    // The scene ends while the files, resources and input it was given still exist.
    void TearDown() override { scene.reset(); }
    void Frames(int n) { garden_test::StepFrames(*scene, input, n); }
    // The key is down for one frame and up for the next, which makes a single press. Control goes
    // down before the key so that both are held in the same frame.
    void Key(engine::KeyCode k, bool ctrl = false) {
        if (ctrl) input.SetKey(engine::KeyCode::LeftControl, true);
        input.SetKey(k, true);
        Frames(1);
        input.SetKey(k, false);
        input.SetKey(engine::KeyCode::LeftControl, false);
        Frames(1);
    }
    // A press and release on the middle of a control, as the mouse would.
    void Click(engine::Component* c) {
        // The rectangle is read straight after a fresh layout, as a panel that has just opened or
        // changed may not have its final place yet. Move, press and release then get a frame each,
        // so the pointer is already over the control when the button goes down.
        engine::Canvas::LayoutAll(*scene);
        const engine::Vector2 p = c->GetComponent<engine::RectTransform>()->screenRect().center();
        input.SetMousePosition(p);
        Frames(1);
        input.SetMouseButton(0, true);
        Frames(1);
        input.SetMouseButton(0, false);
        Frames(1);
    }
    UIStates Current() const { return garden.hud.states->CurrentState()->StateName(); }
    // Gives null both for a state that is not registered and for one that has no panel.
    Verdane::UIScreen* PanelOf(UIStates s) const {
        auto st = garden.hud.states->GetStateByName(s);
        return st ? st->oScreen.Get() : nullptr;
    }

    engine::MemoryFileSystem files;
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    GardenScene garden;
    int quits = 0;
};

TEST_F(Screens, EveryMenuEntryOpensAPanelAndEscapeComesBack) {
    Open();
    Key(engine::KeyCode::Escape);
    ASSERT_EQ(Current(), UIStates::InGameMenu);
    Frames(10);
    EXPECT_TRUE(PanelOf(UIStates::InGameMenu)->IsInteractable());
    EXPECT_EQ(quits, 0) << "on desktop the back key in play opens the menu";
    int entries = 0;
    for (const auto& row : garden.screens.inGameMenu.card->children()) {
        auto* b = row->GetComponent<engine::Button>();
        // Hidden rows and rows without a button cannot be clicked, and the quit button would raise
        // the quit count instead of opening a panel.
        if (!row->activeSelf() || !b || b == garden.screens.inGameMenu.quitButton) continue;
        ++entries;
        Click(b);
        Frames(10);
        Verdane::UIScreen* panel = garden.hud.states->CurrentState()->oScreen.Get();
        ASSERT_NE(panel, nullptr) << row->name() << " leads to a state without a panel";
        EXPECT_TRUE(panel->IsInteractable()) << row->name();
        Key(engine::KeyCode::Escape);
        // An entry may have led to a state that Escape leaves for the game itself; a second Escape
        // then opens the menu again. Either way the loop has to be back in the menu before the
        // next row is clicked.
        if (garden.hud.states->CurrentState()->Settings().IsInGame()) Key(engine::KeyCode::Escape);
        Frames(10);
        EXPECT_EQ(Current(), UIStates::InGameMenu) << "back from " << row->name();
    }
    // Without this the test would pass even if the loop had skipped every row.
    EXPECT_GE(entries, 3);
}

TEST_F(Screens, SaveAndQuitWritesTheTreeFirst) {
    Open();
    garden.tree->SetTreeName("Ilex");
    Key(engine::KeyCode::Escape);
    Click(garden.screens.inGameMenu.quitButton);
    EXPECT_EQ(quits, 1);
    // The name was set after the garden opened, so finding it here shows that the change had
    // reached the first slot's file once the quit was counted. A file that is missing reads as
    // empty text and fails the search.
    const std::string file = garden.slots->l_oSaveSlots.at(0).GetPersistantFilePath();
    EXPECT_NE(files.ReadAllText(file).value_or("").find("Ilex"), std::string::npos);
}

TEST_F(Screens, OptionsTakeEffectAtOnce) {
    Open();
    Key(engine::KeyCode::Escape);
    garden.screens.menu->UI_OptionsButton();
    Frames(10);
    Verdane::SettingsMainMenu* s = garden.screens.options.settings;
    ASSERT_TRUE(s->bInitialised);
    s->uiMusicVolume.Get()->SetValue(0.2f);
    // Read from the audio manager and not from the slider, to show that the value arrived where it
    // is used.
    EXPECT_FLOAT_EQ(TarnwickCore::AudioManager::Instance()->fMusicVolumeMultiplier(), 0.2f);
    Click(s->uiInvertCameraControls.Get());
    EXPECT_TRUE(garden.rig.controller->bInvertControls);
    EXPECT_TRUE(garden.settings->bInvertCameraControls);

    // Rebinding: the key's button waits for the next key, which is written at once.
    Click(garden.screens.options.tabs[Verdane::OptionsPanel::kControls]);
    Verdane::ControlsMenu* controls = garden.screens.options.controls;
    // Found by action name, so the order of the rows does not matter. The iterator is used until
    // the end of the rebinding, which relies on the list not being rebuilt meanwhile.
    auto row = std::find_if(controls->l_oRows.begin(), controls->l_oRows.end(), [](auto& r) { return r.sAction == "OrbitLeft"; });
    ASSERT_NE(row, controls->l_oRows.end());
    Click(row->oButton.Get());
    EXPECT_EQ(controls->WaitingFor(), "OrbitLeft");
    Key(engine::KeyCode::Escape); // cancels the wait and stays on the options
    EXPECT_EQ(Current(), UIStates::Options);
    EXPECT_EQ(Verdane::KeyBindings::Of(*scene).Key("OrbitLeft"), engine::KeyCode::A);
    // The cancelled wait is over, so the button has to be clicked again before a key is taken. The
    // new key is then checked in the live bindings, in the file (lower case) and on the button
    // (upper case).
    Click(row->oButton.Get());
    Key(engine::KeyCode::H);
    EXPECT_EQ(Verdane::KeyBindings::Of(*scene).Key("OrbitLeft"), engine::KeyCode::H);
    EXPECT_NE(files.ReadAllText("controls.json").value_or("").find("\"OrbitLeft\": \"h\""), std::string::npos);
    EXPECT_EQ(row->oKeyText.Get()->text, "H");

    Click(garden.screens.options.tabs[Verdane::OptionsPanel::kDisplay]);
    Verdane::DisplayMenu* display = garden.screens.options.display;
    // Edge smoothing goes to the renderer at once.
    Click(display->ui_tAntiAliasing[2].Get());
    EXPECT_EQ(scene->Service<engine::RenderWorld>().settings.antiAliasing, engine::AntiAliasing::EdgeFilter);
    EXPECT_NE(files.ReadAllText("display.json").value_or("").find("\"antiAliasing\": \"edge\""), std::string::npos);
    // The interface size applies when the slider is let go, on every canvas.
    display->ui_sInterfaceScale.Get()->SetValue(150 / 5);
    // The slider counts in steps of five percent: 150 / 5 sets it to 30, which is stored as 150
    // and reaches the canvas as a scale of 1.5. Setting the value stands for the drag, and this
    // call for letting go.
    display->UI_ApplyScale();
    EXPECT_FLOAT_EQ(garden.hud.hud.canvas->GetComponent<engine::CanvasScaler>()->userScale, 1.5f);
    EXPECT_NE(files.ReadAllText("display.json").value_or("").find("\"interfaceScale\": 150"), std::string::npos);
}

TEST_F(Screens, ThePlaceControlOfACardPutsItsDecorationInThePot) {
    Open();
    garden.screens.menu->UI_DecorationButton(); // the decorate button's handler
    Frames(20);
    ASSERT_EQ(Current(), UIStates::Store);
    Verdane::StoreUI* store = garden.screens.catalogue.store;
    ASSERT_FALSE(store->l_oDecorationCards.empty());
    Verdane::StoreCard* card = store->l_oDecorationCards.front().Get();
    // Takes the first button found under the card's decoration part, so another button put ahead
    // of it there would be clicked instead.
    engine::Button* place = card->oDecorationUI.Get()->GetComponentInChildren<engine::Button>();
    ASSERT_TRUE(card->oDecorationUI.Get()->activeInHierarchy()) << "the decoration manager is there to place it";
    Click(place);
    EXPECT_TRUE(garden.hud.states->CurrentState()->Settings().IsInGame());
    ASSERT_EQ(Verdane::DecorationManager::Instance()->Decorations().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the object's name begins with the item's ID; anything may follow it.
    EXPECT_EQ(Verdane::DecorationManager::Instance()->Decorations().front()->gameObject()->name().rfind(card->sItemID, 0), 0u);
    Frames(2);
    const std::string file = garden.slots->l_oSaveSlots.at(0).GetPersistantFilePath();
    EXPECT_NE(files.ReadAllText(file).value_or("").find(card->sItemID), std::string::npos) << "saved with the tree";
}

// Every pot and decoration the catalogue offers is seen whole in its live preview the whole way
// round its turn (a tall cascade pot or a long bridge once reached past the picture's edge).
TEST_F(Screens, EveryPreviewShowsItsItemWholeAllTheWayRound) {
    Open();
    garden.hud.states->SetUIState(UIStates::Store, false);
    Frames(2);
    Verdane::StoreUI* store = garden.screens.catalogue.store;
    const engine::Camera* cam = store->cPreviewCamera.Get();
    engine::Transform* holder = store->tPreviewObject;
    ASSERT_TRUE(cam && holder);
    int measured = 0;
    for (Verdane::StoreCard* card : store->AllCards()) {
        if (card->oType == Verdane::StoreCardType::TREE) continue;
        // The card has to be selected before its preview object is asked for.
        store->SetSelectedItem(card);
        const engine::SceneObject* item = card->PreviewObject();
        ASSERT_TRUE(item) << card->sItemID;
        // Twelve angles, from 0 to 330 degrees, set on the holder so that the item turns with it.
        for (float turn = 0; turn < 360; turn += 30) {
            holder->SetLocalEulerAngles({0, turn, 0});
            float worst = 0;
            for (const engine::MeshFilter* f : item->GetComponentsInChildren<engine::MeshFilter>(false)) {
                const engine::Bounds b = f->mesh->bounds();
                const engine::Vector3 e = b.extents;
                for (int k = 0; k < 8; ++k) {
                    // The three low bits of k choose the sign on each axis, so k = 5 is the corner
                    // at +x, -y, +z. The corner goes from the mesh's own space to the world and
                    // then to the viewport, where the picture runs from 0 to 1.
                    const engine::Vector3 v = cam->WorldToViewportPoint(f->transform()->TransformPoint(
                        b.center + engine::Vector3(k & 1 ? e.x : -e.x, k & 2 ? e.y : -e.y, k & 4 ? e.z : -e.z)));
                    // Keeps the largest distance from the picture's centre on either axis. The
                    // edge lies at 0.5, so a corner at 1.02 gives 0.52 and fails. Corners of the
                    // box stand in for the mesh, which makes the check a little stricter than the
                    // visible shape.
                    worst = std::max({worst, std::abs(v.x - 0.5f), std::abs(v.y - 0.5f)});
                }
                ++measured;
            }
            EXPECT_LE(worst, 0.5f) << card->sItemID << " turned " << turn;
        }
    }
    // Guards against a pass in which no mesh was looked at.
    EXPECT_GT(measured, 0);
}

TEST_F(Screens, TextsKeepTheirContrastOnEveryPanel) {
    std::vector<engine::Color> grounds;
    for (const auto& set : Verdane::BackgroundColour::LoadFile(VERDANE_SOURCE_DIR "/content/ui/background_colours.json")) {
        const auto& g = set->oGradientColours();
        grounds.insert(grounds.end(), {g.Gradient1Colour1, g.Gradient1Colour2, g.Gradient2Colour1, g.Gradient2Colour2});
    }
    // The checker gets all four gradient colours of each background set, as the grounds that text
    // may stand on.
    contrast_check::Checker checker(grounds);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        Open(w, h);
        garden.hud.hud.pruneToggle->SetIsOn(true); // a chosen tool that is not the first
        for (UIStates s : {UIStates::InGamePrune, UIStates::InGameMenu, UIStates::Options, UIStates::Credits, UIStates::LoadScreen,
                           UIStates::DeleteSave, UIStates::Store, UIStates::ConfirmCancel}) {
            garden.hud.states->SetUIState(s, true);
            Frames(2);
            // The state is part of the loop's condition, so the tabs are only walked for the
            // options; other states go straight to the check below.
            for (int tab = 0; tab < Verdane::OptionsPanel::kPages && s == UIStates::Options; ++tab) {
                garden.screens.options.tabs[tab]->SetIsOn(true);
                Frames(1);
                // Choosing a tab changes what is shown, so the layout is brought up to date before
                // the texts are measured.
                engine::Canvas::LayoutAll(*scene);
                for (const auto& f : checker.Below(*scene, 4.5f))
                    ADD_FAILURE() << w << "x" << h << " options tab " << tab << ": \"" << f.text << "\" " << f.path << " " << f.ratio;
            }
            engine::Canvas::LayoutAll(*scene);
            // Each text under a ratio of 4.5 is added as a failure of its own without stopping, so
            // one run lists them all.
            for (const auto& f : checker.Below(*scene, 4.5f))
                ADD_FAILURE() << w << "x" << h << " " << Verdane::UIStateName(s) << ": \"" << f.text << "\" " << f.path << " " << f.ratio;
        }
        // The landscape garden is closed before the next round opens the portrait one, so the two
        // never exist side by side.
        scene.reset();
    }
}

} // namespace
