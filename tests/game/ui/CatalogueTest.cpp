// The catalogue as the game builds it, over small fixture templates: cards per folder with their
// icons and names, the pages and the remembered page, the carousel's choice, snap, scale and fade,
// the preview, locked timed unlocks, and a pot tried and put back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../care/CareTestScene.h"
#include "../persistence/TreeWorld.h"
#include "engine/audio/AudioService.h"
#include "engine/input/InputState.h"
#include "decoration/PotSelection.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/CarouselSelection.h"
#include "ui/CarouselSettings.h"
#include "ui/CataloguePanel.h"
#include "ui/ConfirmCancel.h"
#include "ui/StoreCard.h"
#include "ui/StoreUI.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

using namespace Verdane;

namespace {

// Builds a model with two empty children, Body and Dirt, under the given parent; the decorations,
// the timed unlock and the pots all use it.
engine::SceneObject* Model(engine::Scene& s, engine::Transform* p, const char* name) {
    engine::SceneObject* root = s.CreateObject(name, p);
    s.CreateObject("Body", root->transform());
    s.CreateObject("Dirt", root->transform());
    return root;
}

// Adds the store's own parts to TreeWorld, which supplies the scene, save slots, tree time and
// files. States, pot selection and panels are built afresh for each test; the raw pointers below
// refer to components that live in the scene.
class Catalogue : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    // Order matters here: templates and icons are registered before BuildCataloguePanel makes
    // cards from them, and the states exist before their screens are assigned.
    void SetUp() override {
        Open(false);
        engine::Resources& res = scene->resources();
        for (const char* d : {"Bench", "Lantern", "Stones"})
            res.AddTemplate(std::string("Prefabs/Decorations/") + d, [d](engine::Scene& s, engine::Transform* p) { return Model(s, p, d); });
        res.AddTemplate("Prefabs/TimedUnlockDecorations/Shrine", [](engine::Scene& s, engine::Transform* p) { return Model(s, p, "Shrine"); });
        for (const char* pot : {"Pot_1", "Pot_2", "Pot_Oval"})
            res.AddTemplate(std::string("Prefabs/Pots/") + pot, [pot](engine::Scene& s, engine::Transform* p) { return Model(s, p, pot); });
        // One icon serves two cards: a decoration's is found under its plain id, a species' under
        // TreeStoreCards_ and the id. Bench and the pots get none.
        auto icon = std::make_shared<engine::Texture>(8, 8, engine::Color32{200, 30, 30, 255});
        res.AddAsset("StoreIcons/Lantern", icon);
        res.AddAsset("StoreIcons/TreeStoreCards_Oak", icon);
        pots = scene->CreateObject("Pot")->AddComponent<PotSelection>();
        CareTest::AddAudio(*scene, {"MenuClick", "PlaceDecoSet"});
        MakeStates();
        engine::SceneObject* canvas = scene->CreateObject("UICanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        UiKit kit(*scene, UiStyle{});
        // The game's own layout file is read, then two settings are replaced for the tests. The
        // unlock hours are replaced as a whole, which leaves Shrine as the single entry.
        nlohmann::json layout = UiJson::ReadFile(VERDANE_SOURCE_DIR "/content/ui/catalogue.json");
        layout["unlockHours"] = {{"Shrine", 48}};
        layout["carousel"]["lerpTime"] = 0.2;
        int hidden = 0;
        panel = BuildCataloguePanel(kit, canvas->transform(), layout, hidden);
        confirm = BuildConfirmPotPanel(kit, canvas->transform(), layout);
        // Store and ContinueGameTrees share one screen, so the panel has to tell which of them is
        // current; the tabs test relies on that.
        states->GetStateByName(UIStates::Store)->oScreen = panel.screen;
        states->GetStateByName(UIStates::ContinueGameTrees)->oScreen = panel.screen;
        states->GetStateByName(UIStates::ConfirmCancel)->oScreen = confirm.screen;
        Frames(2);
    }
    // The root is inactive while the component is added and becomes active only when the state
    // list and the link are in place, so the manager does not start with an empty list.
    void MakeStates() {
        engine::SceneObject* root = scene->CreateObject("UIStateManager");
        root->SetActive(false);
        states = root->AddComponent<UIStateManager>();
        for (UIStates s : {UIStates::InGameGrow, UIStates::Store, UIStates::ContinueGameTrees, UIStates::ConfirmCancel}) {
            auto st = std::make_shared<UIState>();
            st->oStateName = s;
            st->oSettings.bIsInGame = s == UIStates::InGameGrow;
            states->l_oUIStates.push_back(st);
        }
        // This link leads to InGameGrow, the state the pot test expects after a cancel.
        states->links.updateInputModeUI = [this] { states->SetUIState(UIStates::InGameGrow, false); };
        root->SetActive(true);
    }
    CarouselSelection* Carousel(engine::Transform* parent) const { return parent->gameObject()->GetComponent<CarouselSelection>(); }
    CarouselSelection* Decorations() const { return Carousel(panel.store->tDecorationCardParent); }
    // Counts the recorded plays whose clip name begins with MenuClick_; rfind with position 0 can
    // match at the start only. The count covers the whole record so far, so tests compare a before
    // and an after.
    int Clicks() {
        int n = 0;
        for (const engine::PlayRecord& r : scene->Service<engine::AudioService>().Headless().Plays())
            n += r.clipName.rfind("MenuClick_", 0) == 0 ? 1 : 0;
        return n;
    }
    std::string Chosen(CarouselSelection* c) const { return c->Card(c->i_CurrentlySelected)->gameObject()->name(); }
    // Finds a card by its item id, not by the object name with Button at its end. An unknown id
    // gives null, so tests either check the result or name an item that has been set up.
    StoreCard* CardNamed(const std::string& id) const {
        for (StoreCard* c : panel.store->AllCards())
            if (c->sItemID == id) return c;
        return nullptr;
    }

    PotSelection* pots = nullptr;
    UIStateManager* states = nullptr;
    CataloguePanel panel;
    ConfirmPotPanel confirm;
};

} // namespace

TEST_F(Catalogue, EveryItemOfTheFoldersGetsACardNamedForItWithItsIcon) {
    StoreUI* store = panel.store;
    EXPECT_EQ(store->l_oDecorationCards.size(), 4u) << "three decorations and the timed unlock";
    EXPECT_EQ(store->l_oPotCards.size(), 3u);
    EXPECT_EQ(store->l_oTreeCards.size(), 3u) << "the fixture's three species";
    StoreCard* oak = CardNamed("Oak");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->gameObject()->name(), "OakButton");
    EXPECT_TRUE(oak->HasIcon()) << "found at StoreIcons/TreeStoreCards_Oak";
    EXPECT_TRUE(CardNamed("Lantern")->HasIcon());
    StoreCard* bench = CardNamed("Bench");
    EXPECT_FALSE(bench->HasIcon());
    EXPECT_FALSE(bench->ui_iPreviewImage.Get()->sprite.has_value()) << "no icon: the template's picture stays";
    EXPECT_EQ(CardNamed("Pot_Oval")->ui_tCaption.Get()->text, "Oval tray");
    EXPECT_EQ(bench->ui_tCaption.Get()->text, "Bench") << "no authored name: from the id";
    // A decoration card carries the pot and tree controls too, but switched off.
    EXPECT_FALSE(bench->oPotUI.Get()->activeSelf());
    EXPECT_FALSE(bench->oTreeUI.Get()->activeSelf());
}

TEST_F(Catalogue, ThePotsTabWhileChoosingASpeciesDoesNotBecomeThePageToReopen) {
    StoreUI* store = panel.store;
    states->SetUIState(UIStates::Store, true);
    EXPECT_EQ(store->ShownPage(), StoreLayout::DECORATIONS);
    store->ui_toTrees.Get()->SetIsOn(true);
    EXPECT_EQ(store->LastStoreLayout(), StoreLayout::TREES);
    states->SetUIState(UIStates::ContinueGameTrees, true);
    EXPECT_FALSE(store->ui_toPots.Get()->gameObject()->activeSelf()) << "no tabs while a species must be chosen";
    EXPECT_TRUE(CardNamed("Oak")->oTreeUI.Get()->activeSelf()) << "the plant control, not the greenhouse";
    // The tab's object is inactive here, yet its toggle can still be set from code. The page shown
    // changes to POTS, while the remembered one stays TREES, chosen earlier in the ordinary store.
    store->ui_toPots.Get()->SetIsOn(true);
    EXPECT_EQ(store->ShownPage(), StoreLayout::POTS);
    EXPECT_EQ(store->LastStoreLayout(), StoreLayout::TREES);
    store->ui_toPots.Get()->SetIsOn(false); // pressing the chosen tab again keeps its page
    EXPECT_TRUE(store->ui_toPots.Get()->isOn());
}

TEST_F(Catalogue, StepsPastTheLastCardKeepTheChoiceSilentlyAndSnapBack) {
    states->SetUIState(UIStates::Store, true);
    Frames(2);
    CarouselSelection* c = Decorations();
    ASSERT_EQ(c->CardCount(), 4);
    c->UI_SwitchCurrentlySelected(3);
    Frames(20);
    const float settled = c->o_Content.Get()->anchoredPosition().x;
    // The content moves left by one pitch per card, so the last of the four cards, index 3, rests
    // at minus three pitches.
    EXPECT_NEAR(settled, -3 * c->Pitch(), 1e-3f);
    // Pushed 40 units off its rest, so the step past the end has something to undo: the index
    // stays at 3, but the snap must still run.
    c->o_Content.Get()->SetAnchoredPosition({settled + 40, 0});
    const int clicks = Clicks();
    c->UI_IncrementCurrentlySelected(1);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(c->i_CurrentlySelected, 3);
    Frames(20);
    EXPECT_NEAR(c->o_Content.Get()->anchoredPosition().x, settled, 1e-3f) << "snapped back to the last card";
    // A step that does change the card clicks exactly once, so the silence above was not just
    // missing sound.
    c->UI_IncrementCurrentlySelected(-1);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(Catalogue, NeighboursShrinkAndFadeByTheirDistanceAndLerpTimeZeroJumps) {
    states->SetUIState(UIStates::Store, true);
    CarouselSelection* c = Decorations();
    c->settings->lerpTime = 0.0f;
    c->settings->unselectedScale = {0.7f, 0.7f, 1};
    c->UI_SwitchCurrentlySelected(1);
    Frames(1);
    EXPECT_FLOAT_EQ(c->o_Content.Get()->anchoredPosition().x, -c->Pitch()) << "in one frame";
    auto scale = [&](int i) { return c->Card(i)->transform()->localScale(); };
    auto alpha = [&](int i) { return c->Card(i)->GetComponent<engine::CanvasGroup>()->alpha; };
    EXPECT_FLOAT_EQ(scale(1).x, 1.0f);
    EXPECT_FLOAT_EQ(alpha(1), 1.0f);
    // Cards 0 and 2 both lie one full pitch from card 1, so they get the whole unselected scale:
    // 0.7 in x, with z left at 1.
    for (int i : {0, 2}) {
        EXPECT_FLOAT_EQ(scale(i).x, 0.7f);
        EXPECT_FLOAT_EQ(scale(i).z, 1.0f);
        EXPECT_FLOAT_EQ(alpha(i), 0.8f);
    }
}

// Each case starts settled on card 0 and drags by a number of pitches, negative to the left. The
// nearest card wins: -0.4 stays on 0, -0.6 goes to 1, -2.45 to 2 and -2.55 to 3. Drags beyond the
// ends are held at cards 3 and 0.
TEST_F(Catalogue, ADragChoosesTheNearestCardAtAnySpeedAndSnapsToIt) {
    states->SetUIState(UIStates::Store, true);
    Frames(2);
    CarouselSelection* c = Decorations();
    const float pitch = c->Pitch();
    struct Case {
        float units;
        int frames;
        int expected;
    };
    for (Case k : {Case{-0.4f * pitch, 6, 0}, Case{-0.6f * pitch, 6, 1}, Case{-2.45f * pitch, 1, 2}, Case{-2.55f * pitch, 1, 3},
                   Case{-9.0f * pitch, 1, 3}, Case{3.0f * pitch, 1, 0}}) {
        c->UI_SwitchCurrentlySelected(0);
        Frames(20);
        scene->input().SetMouseButton(0, true);
        c->UI_MouseDownForDrag();
        for (int f = 0; f < k.frames; ++f) {
            c->DragBy(k.units / k.frames);
            Frames(1);
        }
        // Nothing is called on release; the button going up in the input state is the only sign
        // that the drag is over.
        scene->input().SetMouseButton(0, false);
        Frames(20);
        EXPECT_EQ(c->i_CurrentlySelected, k.expected) << k.units / pitch << " cards in " << k.frames << " frames";
        EXPECT_NEAR(c->o_Content.Get()->anchoredPosition().x, -k.expected * pitch, 1e-3f);
    }
}

TEST_F(Catalogue, TheChosenCardIsPreviewedAndANewCardKeepsTheChosenItem) {
    states->SetUIState(UIStates::Store, true);
    Frames(2);
    CarouselSelection* c = Decorations();
    c->UI_SwitchCurrentlySelected(3);
    EXPECT_EQ(panel.store->SelectedItem, "ShrineButton");
    StoreCard* chosen = CardNamed("Shrine");
    ASSERT_NE(chosen->PreviewObject(), nullptr);
    EXPECT_TRUE(chosen->PreviewObject()->activeSelf());
    EXPECT_EQ(chosen->PreviewObject()->layer(), StoreUI::kPreviewLayer);
    // A card that sorts before the chosen one: the same item stays chosen, not the same place.
    scene->resources().AddTemplate("Prefabs/Decorations/Arch", [](engine::Scene& s, engine::Transform* p) { return Model(s, p, "Arch"); });
    StoreCard* arch = panel.store->SpawnNewDecorationCard(*scene->resources().LoadTemplate("Prefabs/Decorations/Arch"));
    // Arch takes place 0 and pushes Shrine from 3 to 4. RefreshLayout has to follow the item,
    // since keeping index 3 would choose the card before it.
    arch->transform()->SetSiblingIndex(0);
    c->RefreshLayout();
    EXPECT_EQ(Chosen(c), "ShrineButton");
    EXPECT_EQ(c->i_CurrentlySelected, 4);
}

TEST_F(Catalogue, ATimedUnlockStaysLockedUntilTheTreeIsOldEnoughAndIsNeverOfferedTwice) {
    StoreCard* shrine = CardNamed("Shrine");
    // Shrine needs 48 hours: 30 is too young, and the 48.5 further down is just past the limit.
    // The locked text gives the same 48 as 2 days.
    time->SetTreeAge(30.0);
    states->SetUIState(UIStates::Store, true);
    EXPECT_TRUE(shrine->IsLocked());
    EXPECT_TRUE(shrine->oLockedUI.Get()->activeSelf());
    EXPECT_EQ(shrine->ui_tLockedText.Get()->text, "Unlocks at 2 days");
    time->SetTreeAge(48.5);
    states->SetUIState(UIStates::Store, true);
    EXPECT_FALSE(shrine->IsLocked());
    const size_t cards = panel.store->l_oDecorationCards.size();
    time->SetTreeAge(1.0);
    // Spawning again with a young tree gives back the existing card: same pointer, same count, and
    // no new lock although an age of 1 is below 48.
    EXPECT_EQ(panel.store->SpawnNewDecorationCard(*scene->resources().LoadTemplate("Prefabs/TimedUnlockDecorations/Shrine")), shrine);
    EXPECT_EQ(panel.store->l_oDecorationCards.size(), cards);
    EXPECT_FALSE(shrine->IsLocked()) << "unlocked for good by the unlock";
}

TEST_F(Catalogue, APotTriedAndPutBackBringsTheStoredPotBack) {
    ASSERT_EQ(slots->l_oSaveSlots.size(), 1u);
    ASSERT_EQ(slots->l_oSaveSlots[0].sPotName, "Pot_1");
    states->SetUIState(UIStates::Store, true);
    StoreCard* oval = CardNamed("Pot_Oval");
    // Trying a pot shows it at once and opens the confirm dialog, but leaves the save slot alone
    // until UI_Confirm.
    oval->UI_LoadPot();
    EXPECT_EQ(states->CurrentState()->StateName(), UIStates::ConfirmCancel);
    EXPECT_EQ(pots->oLastPot->name, "Pot_Oval");
    EXPECT_EQ(slots->l_oSaveSlots[0].sPotName, "Pot_1") << "only tried";
    confirm.dialog->UI_Cancel();
    EXPECT_EQ(pots->oLastPot->name, "Pot_1");
    EXPECT_EQ(slots->l_oSaveSlots[0].sPotName, "Pot_1");
    EXPECT_EQ(states->CurrentState()->StateName(), UIStates::InGameGrow);

    oval->UI_LoadPot();
    confirm.dialog->UI_Confirm();
    EXPECT_EQ(slots->l_oSaveSlots[0].sPotName, "Pot_Oval");
    // The choice must reach the save file, not just the slot in memory. value_or turns an absent
    // file into empty text, so the check fails plainly instead of dereferencing an empty optional.
    EXPECT_NE(files.ReadAllText("saveslots.bns").value_or("").find("Pot_Oval[B]"), std::string::npos);
}
