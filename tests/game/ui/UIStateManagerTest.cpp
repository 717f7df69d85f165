// The game's screen flow: history, back navigation, the back key, side work on entry, panel
// fades, and the background blend a state asks for.
#include <gtest/gtest.h>

#include "ambience/BackgroundColour.h"
#include "core/shared/GameManager.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlatformLog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/PlatformServices.h"
#include "input/CameraController.h"
#include "persistence/ExternalFiles.h"
#include "ui/ScrollingText.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

using namespace Verdane;

namespace {
// Usage events land in the same log as the other side work, so their order shows.
struct LoggedAnalytics : engine::IAnalytics {
    // Must be set before the first event arrives, since CustomEvent follows it without a check.
    // Flow does so before it hands the object to the scene.
    std::vector<std::string>* log = nullptr;
    void CustomEvent(const engine::AnalyticsEvent& e) override { log->push_back(e.name); }
};

// The manager with a record and a panel for every state, and its links to the rest of the game
// replaced by words in a log. Tests enter states and compare the history and the log.
struct Flow {
    // Declared before the scene, which is given its address and must not outlive it.
    engine::InputState input;
    engine::Scene scene{nullptr, &input};
    UIStateManager* manager = nullptr;
    CameraController* camera = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> platform;
    engine::PlatformLog::SubscriptionId sub;
    // The state that stands for the tool in hand. The manager is led to it when asked for Game,
    // and when it returns to play from the save-slot screen.
    UIStates tool = UIStates::InGameGrow;
    LoggedAnalytics analytics;
    ScrollingText* credits = nullptr;

    Flow() {
        // The callback holds this object's address, so a Flow must stay where it was built until
        // its destructor unsubscribes.
        sub = engine::PlatformLog::Get().Subscribe([this](const engine::LogMessage& m) { platform.push_back(m.text); });
        analytics.log = &log;
        scene.Service<engine::PlatformServices>().SetAnalytics(&analytics);
        scene.CreateObject("ExternalFiles")->AddComponent<ExternalFiles>();
        credits = scene.CreateObject("CreditsMask")->AddComponent<ScrollingText>();
        camera = scene.CreateObject("Camera")->AddComponent<CameraController>();
        engine::SceneObject* root = scene.CreateObject("UIStateManager");
        // Kept off until the states and links below are filled in, because the manager enters its
        // first state once it runs.
        root->SetActive(false);
        manager = root->AddComponent<UIStateManager>();
        for (int i = 0; i < 16; ++i) {
            // Game is a request for whatever tool is in use and has no record of its own, which
            // leaves 15 states.
            if (i == static_cast<int>(UIStates::Game)) continue;
            auto st = std::make_shared<UIState>();
            st->oStateName = static_cast<UIStates>(i);
            st->sName = UIStateName(st->oStateName);
            // The values from 13 up are the in-game states. A change in the order of UIStates has
            // to be matched here.
            st->oSettings.bIsInGame = i >= 13;
            engine::SceneObject* panel = scene.CreateObject(st->sName);
            UIScreen* screen = panel->AddComponent<UIScreen>();
            screen->fFadeInSeconds = screen->fFadeOutSeconds = 0.2f;
            // The second argument skips the fade, so all panels start hidden at once and the first
            // state alone fades in.
            screen->ToggleOnOff(false, true);
            st->oScreen = screen;
            manager->l_oUIStates.push_back(st);
        }
        UIStateLinks& l = manager->links;
        // The one link that acts instead of logging: it enters the tool's state, as the real input
        // mode would.
        l.updateInputModeUI = [this] { manager->SetUIState(tool, false); };
        l.deselectObject = [this](bool) { log.push_back("deselect"); };
        l.saveTree = [this] { log.push_back("save"); };
        l.quitApplication = [this] { log.push_back("quit"); };
        l.startFastGrowth = [this] { log.push_back("fastgrowth"); };
        root->SetActive(true);
        // The first frame enters the starting state. What that logged is thrown away, so each test
        // begins with an empty log.
        Frame();
        log.clear();
    }
    ~Flow() { engine::PlatformLog::Get().Unsubscribe(sub); }
    void Frame(float dt = 0.05f) {
        scene.Step(dt);
        // Comes after the step, so a key set before Frame counts as newly pressed during exactly
        // that step.
        input.NewFrame();
    }
    void Enter(UIStates s) { manager->SetUIState(s, false); }
    UIStates Current() const { return manager->CurrentState()->StateName(); }
    std::vector<UIStates> History() const {
        std::vector<UIStates> h;
        // Oldest first; the last entry is the current state.
        for (const auto& s : manager->l_oUIStateHistory) h.push_back(s->StateName());
        return h;
    }
    float Alpha(UIStates s) const { return manager->GetStateByName(s)->oScreen->oThisGroup->alpha; }
    void PressEscape() {
        input.SetKey(engine::KeyCode::Escape, true);
        Frame();
        input.SetKey(engine::KeyCode::Escape, false);
    }
    // Hands over the log and empties it, so each check covers just what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};
using S = UIStates;
using V = std::vector<std::string>;
} // namespace

TEST(UIStateManager, StartsInGrowAndGameIsNeverStored) {
    Flow f;
    EXPECT_EQ(f.History(), (std::vector<S>{S::InGameGrow}));
    // The core code finds the manager through a lookup function registered with GameManager; this
    // checks that it leads to the same object.
    EXPECT_EQ(TarnwickCore::GameManager::GetUIStateManagerLookup()(f.scene).Get(), f.manager);
    f.tool = S::InGamePrune;
    // Asking for Game calls the input mode link, which enters the tool's state. The history gains
    // InGamePrune and no entry for Game.
    f.manager->SetUIState(S::Game, false);
    EXPECT_EQ(f.History(), (std::vector<S>{S::InGameGrow, S::InGamePrune}));
    EXPECT_NE(std::find(f.platform.begin(), f.platform.end(), "Don't use SetUIState(UIStates.Game)"), f.platform.end());
    // Switching tools leaves an in-game state: the held object is let go.
    EXPECT_EQ(f.Take(), (V{"deselect"}));
}

// The start and six entries make seven. The cut waits for the next frame and drops the two oldest.
// Four steps back then reach the oldest that is left, and the last two calls change nothing.
TEST(UIStateManager, HistoryIsCutToFiveOncePerFrameAndBackReachesFourStatesBack) {
    Flow f;
    for (S s : {S::InGameMenu, S::Options, S::Credits, S::InGameMenu, S::Store, S::Options}) f.Enter(s);
    EXPECT_EQ(f.History().size(), 7u);
    f.Frame();
    EXPECT_EQ(f.History(), (std::vector<S>{S::Options, S::Credits, S::InGameMenu, S::Store, S::Options}));
    for (int i = 0; i < 6; ++i) f.manager->UI_Back();
    EXPECT_EQ(f.History(), (std::vector<S>{S::Options}));
}

TEST(UIStateManager, BackWithOneEntryOnlyClicks) {
    Flow f;
    f.manager->UI_Back();
    // Half a second, more than the 0.2 s fade, so a panel that had started to hide would show it
    // in its opacity.
    for (int i = 0; i < 10; ++i) f.Frame();
    EXPECT_EQ(f.History(), (std::vector<S>{S::InGameGrow}));
    EXPECT_EQ(f.Alpha(S::InGameGrow), 1.0f);
    EXPECT_TRUE(f.Take().empty());
}

// The log gives the order of the side work: the usage event first, then the save, then letting go
// of the held object.
TEST(UIStateManager, MenuFromPlaySavesZoomsOutAndLocksThenPlayReleases) {
    Flow f;
    f.Enter(S::InGameMenu);
    EXPECT_EQ(f.Take(), (V{"MenuOpened", "save", "deselect"}));
    EXPECT_EQ(f.camera->PivotSetting, PivotAround::ZoomOutToLeft);
    EXPECT_TRUE(f.camera->HasLock("Menu"));
    // Options and back: the menu row runs again, but the entry before it is the menu itself.
    f.Enter(S::Options);
    // Going back enters the menu anew and runs its side work again. The history is then the
    // in-game state followed by the menu, as on the first entry.
    f.manager->UI_Back();
    EXPECT_EQ(f.Take(), (V{"MenuOpened", "save", "deselect"})); // the entry before the menu is in-game
    f.manager->UI_BackToGame();
    EXPECT_EQ(f.Current(), S::InGameGrow);
    EXPECT_FALSE(f.camera->HasLock("Menu"));
    EXPECT_EQ(f.camera->PivotSetting, PivotAround::Seed);
    // Backing out of the save-slot screen catches up on growth and returns to the tool's state.
    f.Enter(S::LoadScreen);
    // Drops what entering the save-slot screen logged, so that the next check sees the work of
    // going back alone.
    f.Take();
    f.manager->UI_Back();
    EXPECT_EQ(f.Take(), (V{"fastgrowth"}));
    EXPECT_EQ(f.Current(), S::InGameGrow);
}

TEST(UIStateManager, ScreenshotAndCreditsSideWork) {
    Flow f;
    f.Enter(S::InGameMenu);
    f.Enter(S::Credits);
    EXPECT_TRUE(f.credits->b_Active);
    // Moves the scroll away from its start, so that a restart can be told from simply carrying on.
    f.credits->f_ScrollPosition = 30.0f;
    f.Take();
    f.Enter(S::Screenshot);
    EXPECT_FALSE(f.credits->b_Active);
    f.Enter(S::Options);
    // Covers both Screenshot and Options: leaving the credits and entering the options log
    // nothing.
    EXPECT_EQ(f.Take(), (V{"ScreenshotTaken"}));
    f.Enter(S::Credits);
    EXPECT_EQ(f.Take(), (V{"CreditsOpened"}));
    EXPECT_TRUE(f.credits->b_Active);
    EXPECT_FLOAT_EQ(f.credits->f_ScrollPosition, f.credits->fStartY) << "the credits start again from the top";
}

// In play the key saves first and quits second, so the tree is on disk before the program ends.
// The quit link only logs here, which lets the test go on.
TEST(UIStateManager, BackKeyQuitsInGameIsIgnoredForNewTreesAndGoesBackElsewhere) {
    Flow f;
    f.PressEscape();
    EXPECT_EQ(f.Take(), (V{"save", "quit"}));
    EXPECT_NE(std::find(f.platform.begin(), f.platform.end(), "Trying to quit"), f.platform.end());
    f.Enter(S::InGameMenu);
    f.Enter(S::ContinueGameTrees);
    // In this state the key has no effect: there is no step back and no quit. From Options it goes
    // back as usual.
    f.PressEscape();
    EXPECT_EQ(f.Current(), S::ContinueGameTrees);
    f.Enter(S::Options);
    f.PressEscape();
    EXPECT_EQ(f.Current(), S::ContinueGameTrees);
}

TEST(UIStateManager, UnknownStateIsNotStoredAndTheHandlerRunsForTheCurrentOne) {
    Flow f;
    // The records were added in the order of the enum, so the first is MainMenu.
    f.manager->l_oUIStates.erase(f.manager->l_oUIStates.begin()); // no MainMenu record
    f.manager->SetUIState(S::MainMenu, false);
    EXPECT_EQ(f.History(), (std::vector<S>{S::InGameGrow}));
    EXPECT_EQ(f.manager->GetStateByName(S::MainMenu), nullptr);
}

// A panel on its way out still blocks what lies beneath it, so a click during the fade cannot fall
// through to the scene.
TEST(UIScreen, FadedOutPanelTakesPointersUntilTransparent) {
    Flow f;
    f.scene.screen() = {400, 400, 96, false};
    engine::SceneObject* canvas = f.scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::EventSystem* events = f.scene.CreateObject("Events")->AddComponent<engine::EventSystem>();
    UIScreen* panel = f.manager->GetStateByName(S::InGameGrow)->oScreen.Get();
    panel->transform()->SetParent(canvas->transform(), false);
    // The image gives the pointer something to hit; stretched over the canvas, it covers the
    // centre of the 400 by 400 screen.
    panel->gameObject()->AddComponent<engine::Image>()->rectTransform()->Stretch();
    for (int i = 0; i < 10; ++i) f.Frame(); // the start's fade in completes
    ASSERT_EQ(panel->oThisGroup->alpha, 1.0f);
    f.Enter(S::Options); // hides the grow panel, faded over 0.2 s
    int frames = 0;
    while (panel->oThisGroup->alpha > 0.0f) {
        // The hit test works on laid-out rectangles, so the layout is brought up to date before
        // each query.
        engine::Canvas::LayoutAll(f.scene);
        EXPECT_TRUE(events->IsPointerOverUIAt({200, 200}));
        EXPECT_TRUE(panel->IsInteractable());
        f.Frame(0.05f);
        ++frames;

    }
    // 0.2 s of fade in steps of 0.05 s.
    EXPECT_EQ(frames, 4);
    engine::Canvas::LayoutAll(f.scene);
    EXPECT_FALSE(events->IsPointerOverUIAt({200, 200}));
    EXPECT_FALSE(panel->IsInteractable());
    // Fading in takes input at once.
    f.manager->UI_Back();
    // No frame has run since going back: input is taken from the first moment, while the opacity
    // is still 0 and rises later.
    EXPECT_TRUE(panel->IsInteractable());
    EXPECT_EQ(panel->oThisGroup->alpha, 0.0f);
}

// A step of zero seconds with a fade of zero seconds would be 0 / 0, which is NaN and would stick
// in the opacity. Both directions are checked, and each switches fully within the one frame.
TEST(UIScreen, ZeroFadeTimeSwitchesAtOnceInsteadOfTurningOpacityToNaN) {
    Flow f;
    UIScreen* panel = f.manager->GetStateByName(S::InGameGrow)->oScreen.Get();
    for (int i = 0; i < 10; ++i) f.Frame();
    panel->fFadeOutSeconds = 0.0f;
    panel->ToggleOnOff(false, false);
    f.Frame(0.0f);
    EXPECT_EQ(panel->oThisGroup->alpha, 0.0f);
    EXPECT_FALSE(panel->IsInteractable());
    panel->fFadeInSeconds = 0.0f;
    panel->ToggleOnOff(true, false);
    f.Frame(0.0f);
    EXPECT_EQ(panel->oThisGroup->alpha, 1.0f);
}

TEST(BackgroundColourLerping, BlendEndsJustAfterHalfASecondAtSpeedTwo) {
    engine::Scene scene;
    BackgroundColourLerping* b = scene.CreateObject("Background")->AddComponent<BackgroundColourLerping>();
    b->TransitionSpeed = 2.0f;
    BackgroundColourLerping::GradientColours target{engine::Color::red(), engine::Color::green(), engine::Color::blue(),
                                                     engine::Color::white(), engine::Color::white()};
    scene.Step(0.01f); // first frame: base colours shown (black), a blend to them starts
    // Lets the starting blend finish before the measured one; the bound ends the loop if it never
    // does.
    for (int i = 0; i < 100 && b->bIsLerping; ++i) scene.Step(0.01f);
    b->SetColour(target);
    float elapsed = 0;
    while (b->bIsLerping) {
        scene.Step(0.01f);
        elapsed += 0.01f;
    }
    // Progress is time multiplied by speed, so at speed 2 a full blend takes 0.5 s. The upper
    // bound leaves room for the frame that passes the end.
    EXPECT_GT(elapsed, 0.5f);
    EXPECT_LT(elapsed, 0.52f);
    EXPECT_EQ(b->CurrentColour.Gradient1Colour1, target.Gradient1Colour1);
    EXPECT_EQ(b->CurrentColour.Gradient2Colour2, target.Gradient2Colour2);
    // The gradient colours land exactly on their targets, but BelowColour merely comes close: its
    // red is above 0.9 when the blend ends and still not equal.
    EXPECT_NE(b->CurrentColour.BelowColour, target.BelowColour);
    EXPECT_GT(b->CurrentColour.BelowColour.r, 0.9f);

    // A second blender removes its own object; the first stays registered.
    engine::SceneObject* other = scene.CreateObject("Other");
    other->AddComponent<BackgroundColourLerping>();
    // The second blender needs a step to find the first one registered and withdraw.
    scene.Step(0.01f);
    EXPECT_EQ(BackgroundColourLerping::Instance(), b);
}

TEST(BackgroundColourLerping, NewColourMidBlendStartsFromWhatIsShown) {
    engine::Scene scene;
    BackgroundColourLerping* b = scene.CreateObject("Background")->AddComponent<BackgroundColourLerping>();
    b->TransitionSpeed = 1.0f;
    scene.Step(0.01f);
    BackgroundColourLerping::GradientColours white{engine::Color::white(), engine::Color::white(), engine::Color::white(),
                                                    engine::Color::white(), engine::Color::white()};
    b->SetColour(white);
    // 20 steps of 0.01 s at speed 1 are about a fifth of the way, so the colour is caught between
    // black and white.
    for (int i = 0; i < 20; ++i) scene.Step(0.01f);
    float shown = b->CurrentColour.Gradient1Colour1.r;
    EXPECT_GT(shown, 0.0f);
    EXPECT_LT(shown, 1.0f);
    b->SetColour({});
    EXPECT_EQ(b->TimeToLerp, 0.0f);
    scene.Step(0.01f);
    // The two bounds tell where the new blend began: from the old target, white, the value would
    // be higher than the one shown, and from the new target it would be near zero. One small step
    // from the shown colour loses less than a tenth.
    EXPECT_LT(b->CurrentColour.Gradient1Colour1.r, shown);
    EXPECT_GT(b->CurrentColour.Gradient1Colour1.r, shown * 0.9f);
}

TEST(UIStateSettings, StateWithBackgroundHandsItsColoursToTheBlender) {
    engine::Scene scene;
    BackgroundColourLerping* b = scene.CreateObject("Background")->AddComponent<BackgroundColourLerping>();
    auto sets = BackgroundColour::LoadFile(VERDANE_SOURCE_DIR "/content/ui/background_colours.json");
    // The second set is used below, so the file must hold at least two.
    ASSERT_GE(sets.size(), 2u);
    UIStateSettings s;
    s.oBackgroundColour = sets[1];
    s.SetActive(true);
    // The set is assigned but the flag is off, so activation leaves the blender's target alone.
    EXPECT_FALSE(b->TargetColour.Gradient1Colour1 == sets[1]->oGradientColours().Gradient1Colour1);
    s.bSetBGColourOnActive = true;
    // Switched off and on again, so that the colours are handed over by a new activation with the
    // flag set.
    s.SetActive(false);
    s.SetActive(true);
    EXPECT_EQ(b->TargetColour.Gradient1Colour1, sets[1]->oGradientColours().Gradient1Colour1);
}
