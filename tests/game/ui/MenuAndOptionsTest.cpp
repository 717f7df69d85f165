// The in-game menu's undo button, the options screen's handlers, the code field and the hidden
// debug switch, over the real settings, tree, clock and saver.
#include <gtest/gtest.h>

#include "../care/CareTestScene.h"
#include "../persistence/TreeWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "ui/InGameMenu.h"
#include "ui/KeyCheck.h"
#include "ui/SettingsMainMenu.h"
#include "ui/ToggleDebugMode.h"
#include "ui/UIStateManager.h"
#include "ui/Wiggle.h"

using namespace Verdane;

namespace {

// Joins a real settings, tree, clock and saver world to the in-game menu, the options screen and a
// three-state UI manager, then calls handlers and checks what reaches the other side. SetUp wires
// everything but leaves the options object inactive, so a test can act before its start;
// StartOptions activates it and runs a frame. Sounds are checked through the audio service's play
// records, and UI moves through the manager's current state.
class MenuWorld : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    void SetUp() override {
        audio = CareTest::AddAudio(*scene, {"MenuClick"});
        engine::SceneObject* root = scene->CreateObject("UIStateManager");
        root->SetActive(false);
        states = root->AddComponent<UIStateManager>();
        for (UIStates s : {UIStates::InGameGrow, UIStates::InGameMenu, UIStates::Options}) {
            auto st = std::make_shared<UIState>();
            st->oStateName = s;
            st->oSettings.bIsInGame = s == UIStates::InGameGrow;
            states->l_oUIStates.push_back(st);
        }
        // The manager starts with its object's activation two lines on, so the callback has to be
        // in place before then.
        states->links.updateInputModeUI = [this] { states->SetUIState(UIStates::InGameGrow, false); };
        root->SetActive(true);
        engine::SceneObject* canvas = scene->CreateObject("UICanvas");
        menu = canvas->AddComponent<InGameMenu>();
        undo = scene->CreateObject("UndoButton");
        undo->AddComponent<engine::Button>();
        undo->AddComponent<Wiggle>();
        menu->oUndoButton = undo;
        saver->oInGameMenu = menu;
        debugStrip = scene->CreateObject("DebugStrip");
        menu->l_oDebugControls.push_back(debugStrip);
        MakeOptions();
        Frames(1);
    }

    void MakeOptions() {
        engine::SceneObject* o = scene->CreateObject("Options");
        o->SetActive(false); // not started yet: its start fills the controls
        options = o->AddComponent<SettingsMainMenu>();
        music = o->AddComponent<engine::Slider>();
        // The child controls hang under the inactive options object, so they become active
        // together with it.
        sfx = scene->CreateObject("Sfx", o->transform())->AddComponent<engine::Slider>();
        invert = scene->CreateObject("Invert", o->transform())->AddComponent<engine::Toggle>();
        debug = scene->CreateObject("Debug", o->transform())->AddComponent<engine::Toggle>();
        notify = scene->CreateObject("Notify", o->transform())->AddComponent<engine::Toggle>();
        options->uiMusicVolume = music;
        options->uiSFXVolume = sfx;
        options->uiInvertCameraControls = invert;
        options->uiDebugControls = debug;
        options->uiNotifications = notify;
        // The camera has an object of its own outside the options, so it is active even while the
        // options are not.
        options->oCameraController = camera = scene->CreateObject("Camera")->AddComponent<CameraController>();
        camera->CameraPivot = scene->CreateObject("Pivot");
        // Handlers are bound before the options start, which is what lets a test move a slider too
        // early and see that nothing changes.
        options->BindControls();
    }

    void StartOptions() {
        options->gameObject()->SetActive(true);
        Frames(1);
    }

    int Clicks() {
        int n = 0;
        // rfind with position 0 is a starts-with test, so only names beginning with "MenuClick_"
        // count. The records are not cleared here, so tests compare against an earlier count.
        for (const engine::PlayRecord& r : scene->Service<engine::AudioService>().Headless().Plays())
            n += r.clipName.rfind("MenuClick_", 0) == 0 ? 1 : 0;
        return n;
    }
    UIStates Current() const { return states->CurrentState()->StateName(); }
    engine::Button* UndoButton() const { return undo->GetComponent<engine::Button>(); }
    bool Wiggling() const { return undo->GetComponent<Wiggle>()->IsWiggling(); }

    // Filled by SetUp and MakeOptions; googletest builds a new fixture for each test, so nothing
    // carries over between them.
    TarnwickCore::AudioManager* audio = nullptr;
    UIStateManager* states = nullptr;
    InGameMenu* menu = nullptr;
    engine::SceneObject* undo = nullptr;
    engine::SceneObject* debugStrip = nullptr;
    SettingsMainMenu* options = nullptr;
    engine::Slider *music = nullptr, *sfx = nullptr;
    engine::Toggle *invert = nullptr, *debug = nullptr, *notify = nullptr;
    CameraController* camera = nullptr;
};

} // namespace

TEST_F(MenuWorld, UndoButtonBelongsToPruneIsUsableWhileStepsExistAndWigglesUntilTheNextPress) {
    menu->InputModeChanged(false);
    EXPECT_FALSE(undo->activeSelf());
    menu->InputModeChanged(true);
    EXPECT_TRUE(undo->activeSelf());
    EXPECT_FALSE(UndoButton()->interactable);

    saver->StoreStep();
    EXPECT_TRUE(UndoButton()->interactable);
    EXPECT_TRUE(menu->bUndoFlashing);
    Frames(3);
    EXPECT_TRUE(Wiggling());
    // A mouse press anywhere ends the flashing; the button itself is not pressed here, so the
    // stored step survives for the undo below.
    scene->input().SetMouseButton(0, true);
    Frames(1);
    EXPECT_FALSE(menu->bUndoFlashing);
    EXPECT_FALSE(Wiggling());
    scene->input().SetMouseButton(0, false);

    const int clicks = Clicks();
    // StoreStep ran once, so this single undo empties the list and has to disable the button as
    // well.
    menu->UI_Undo(); // the last step: the button stops being usable
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(saver->l_oUndoSteps.empty());
    EXPECT_FALSE(UndoButton()->interactable);
}

TEST_F(MenuWorld, VolumeSliderMovedBeforeTheOptionsStartChangesNothing) {
    // The options have not started, so the slider's change must not overwrite the stored 0.6 or
    // make a click.
    music->SetValue(0.1f);
    EXPECT_FLOAT_EQ(settings->fMusicVolume, 0.6f);
    EXPECT_EQ(Clicks(), 0);

    StartOptions();
    EXPECT_FLOAT_EQ(music->value(), 0.6f); // filled from the settings
    music->SetValue(0.25f);
    sfx->SetValue(0.5f);
    EXPECT_FLOAT_EQ(settings->fMusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(audio->fMusicVolumeMultiplier(), 0.25f);
    EXPECT_FLOAT_EQ(audio->fSFXVolumeMultiplier(), 0.5f);
    // Index 3 is the fourth line of the settings file; the new volume is already there without the
    // test asking for a save.
    EXPECT_EQ(persistence_test::Lines(files, "settings.bns")[3], "0.25");
}

TEST_F(MenuWorld, InvertedControlsTurnTheOrbitTheOtherWay) {
    StartOptions();
    camera->UpdateAxis({10, 20, 0});
    const engine::Vector3 normal = camera->CameraPivot->transform()->localEulerAngles();
    invert->SetIsOn(true);
    EXPECT_TRUE(settings->bInvertCameraControls);
    EXPECT_TRUE(camera->bInvertControls);
    // The rotation adds up on the pivot, so the same input inverted undoes the first: 20 degrees
    // of y, then -20, gives 0.
    camera->UpdateAxis({10, 20, 0});
    const engine::Vector3 back = camera->CameraPivot->transform()->localEulerAngles();
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    EXPECT_NEAR(normal.y, 20.0f, 1e-3f);
}

TEST_F(MenuWorld, DebugToggleShowsTheMenusDebugControls) {
    StartOptions();
    debugStrip->SetActive(false);
    debug->SetIsOn(true);
    EXPECT_TRUE(settings->bDebugUI);
    EXPECT_TRUE(debugStrip->activeSelf());
    // Covers the opposite direction: a change made through the options must also move the toggle
    // and hide the strip.
    options->ToggleDebugMode(false);
    EXPECT_FALSE(debug->isOn());
    EXPECT_FALSE(debugStrip->activeSelf());
}

TEST_F(MenuWorld, ResettingDuringFastGrowthDoesNothingNotEvenTheClick) {
    StartOptions();
    const std::string file = slots->l_oSaveSlots[0].GetPersistantFilePath();
    time->UI_StartFastGrowthButton();
    ASSERT_EQ(time->oGrowthMode, GrowthMode::FastGrowth);
    const int clicks = Clicks();
    const size_t branches = Branches().size();
    options->UI_ResetTree();
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(Branches().size(), branches);

    Frames(120); // the playback ends
    ASSERT_EQ(time->oGrowthMode, GrowthMode::Normal);
    // Enters Options first, so that ending in InGameGrow proves the reset changed the state.
    states->SetUIState(UIStates::Options, true);
    options->UI_ResetTree();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(time->GetTreeAge(), 0.0);
    EXPECT_EQ(Current(), UIStates::InGameGrow);
}

namespace {
// One typed code, the text the field must show afterwards and the two settings expected then. The
// rows share one settings object and run in order, so each expectation includes what earlier rows
// left: row two switches off the debug UI that row one switched on, and it stays off from there.
struct CodeCase {
    const char* typed;
    const char* shown;
    bool debugUI, devDevice;
};
} // namespace

TEST_F(MenuWorld, DebugCodes) {
    StartOptions();
    engine::SceneObject* o = scene->CreateObject("Code");
    auto* field = o->AddComponent<engine::InputField>();
    auto* check = o->AddComponent<KeyCheck>();
    check->ui_InputField = field;
    const CodeCase cases[] = {
        {"#letmetinkerok", "Cheat mode ON", true, true},
        {"#stoptinkeringnow", "Cheat mode OFF", false, true},
        {"#LETMETINKEROK", "#LETMETINKEROK", false, true}, // case counts
        {"#plustimeabc", "#plustimeabc", false, true},     // not a number: left as typed
        {"#plustime", "#plustime", false, true},
        {"hello", "", false, true},
        {"#testunit", "Dev build set to true", false, true},
    };
    for (const CodeCase& c : cases) {
        field->SetText(c.typed);
        check->CheckKey();
        // An unrecognised entry starting with # stays as typed, while "hello" is cleared. The
        // typed code is streamed into the message to identify the failing row.
        EXPECT_EQ(field->text(), c.shown) << c.typed;
        EXPECT_EQ(settings->bDebugUI, c.debugUI) << c.typed;
        EXPECT_EQ(settings->bDevDevice, c.devDevice) << c.typed;
    }
}

TEST_F(MenuWorld, HoursCodeReturnsToTheGameAndAddsTheHours) {
    StartOptions();
    time->UI_StartFastGrowthButton(); // the new tree's 48 hours play back first
    Frames(120);
    ASSERT_EQ(time->oGrowthMode, GrowthMode::Normal);
    states->SetUIState(UIStates::Options, true);
    engine::SceneObject* o = scene->CreateObject("Code");
    auto* field = o->AddComponent<engine::InputField>();
    auto* check = o->AddComponent<KeyCheck>();
    check->ui_InputField = field;
    field->SetText("#plustime12");
    check->CheckKey();
    EXPECT_EQ(field->text(), "Added 12 hours");
    EXPECT_EQ(Current(), UIStates::InGameGrow);
    // Twelve hours were added; asking for more than eleven leaves room for time the clock may
    // already have used up.
    EXPECT_GT(time->fRemainingSecondsToPass, 11.0f * 3600.0f);
}

TEST_F(MenuWorld, HiddenSwitchNeedsQuickTapsThenOneMore) {
    StartOptions();
    auto* hidden = scene->CreateObject("Title")->AddComponent<ToggleDebugMode>();
    hidden->iTapTimes = 3;
    // The pause is passed as the length of one frame before the tap, so it is also the gap since
    // the previous tap.
    auto tap = [&](float pause) {
        Frames(1, pause);
        hidden->UI_Tap();
    };
    // The comma operator runs these strictly left to right. Three taps fill iTapTimes, and the
    // fourth flips the setting.
    tap(0.1f), tap(0.3f), tap(0.3f);
    tap(0.3f); // the one more
    EXPECT_TRUE(settings->bDebugUI);

    tap(0.1f), tap(0.3f);
    // The count restarts at 1 here, and the next tap makes it 2. Had it carried on from the two
    // before, that next tap would have been the fourth and switched debug off, which the check
    // after it rules out.
    tap(0.45f); // too slow: the count starts again with this tap
    tap(0.1f);
    EXPECT_TRUE(settings->bDebugUI);
    tap(0.1f);
    // Counting from the slow tap this is the fourth, so the same gesture now switches the setting
    // off.
    tap(0.1f);
    EXPECT_FALSE(settings->bDebugUI);
}
