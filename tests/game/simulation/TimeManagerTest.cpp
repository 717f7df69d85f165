/*
 * Runs the game clock by stepping the scene or handing it seconds directly, and checks what the
 * time does to the tree's age, weeds, water, fast-growth playback and saves. Seconds join a
 * backlog: in Normal mode a small one is worked off in slices, while a large one pauses the clock
 * until the button starts the playback. Planting a tree leaves the clock paused with a backlog, so
 * tests that need ordinary running set the mode to Normal and reset the time after planting. The
 * remaining tests cover the age text, scheduled events, time scale, spawn points and derived
 * rates.
 */
#include <cmath>

#include "SimulationFixture.h"
#include "engine/math/Random.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/TimeSpeedUpForTesting.h"
#include "engine/render/CameraColourGrading.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace Verdane;
using Verdane::Testing::SimulationTest;

TEST_F(SimulationTest, SmallBacklogIsAbsorbedInTheNextFrameALargeOnePauses) {
    AddClock();
    tree->SpawnInitialTree(false);
    // Planting has just paused the clock and given it a backlog. Without these two lines the 250 s
    // below would only add to that backlog.
    clock->oGrowthMode = GrowthMode::Normal;
    clock->ResetTime();
    scene->Step(1.0f / 30.0f);
    clock->PassTime(250.0f);
    scene->Step(1.0f / 30.0f);
    EXPECT_EQ(clock->oGrowthMode, GrowthMode::Normal);
    EXPECT_NEAR(clock->fRemainingSecondsToPass, 0.0f, 1e-3f);
    // The weeds receive the 250 s and both frames of 1/30 s, so none of the backlog is lost on its
    // way through the slices.
    EXPECT_NEAR(weeds->fWeedSpawnTimer, 250.0f + 2.0f / 30.0f, 1e-2f) << "weeds get every slice";

    const double age = clock->GetTreeAge();
    // 250 s was absorbed and 301 s is not, so the limit lies between the two.
    clock->PassTime(301.0f);
    EXPECT_EQ(clock->oGrowthMode, GrowthMode::Paused);
    EXPECT_TRUE(ButtonShown());
    Frames(3, 0.1f);
    EXPECT_DOUBLE_EQ(clock->GetTreeAge(), age) << "nothing is simulated while paused";
    // Three frames of 0.1 s are added to the 301 s, although the age stands still.
    EXPECT_NEAR(clock->fRemainingSecondsToPass, 301.3f, 1e-3f) << "but real time still joins the backlog";
    clock->DebugSkipHours(24.0f);
    EXPECT_NEAR(clock->fRemainingSecondsToPass, 301.3f, 1e-3f) << "skips only act in Normal";
}

TEST_F(SimulationTest, FastGrowthOfANewTreeTakesThreeSecondsAtAnyFrameRate) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 7.0f, 0.25f}) {
        SetUp();
        AddClock();
        tree->SpawnInitialTree(false);
        EXPECT_EQ(clock->sAgeText(), "0 days, 0 hours");
        EXPECT_EQ(clock->oGrowthMode, GrowthMode::Paused);
        clock->UI_StartFastGrowthButton();
        ASSERT_EQ(clock->oGrowthMode, GrowthMode::FastGrowth);
        EXPECT_FALSE(ButtonShown());
        // Planting asks for a save of its own. Clearing it here makes the request found at the end
        // prove that the playback asked.
        TakeSaveRequest();
        float played = 0.0f;
        // The limit of ten seconds turns a playback that never ends into a failed check instead of
        // an endless loop.
        while (clock->oGrowthMode == GrowthMode::FastGrowth && played < 10.0f) {
            scene->Step(dt);
            played += dt;
            // The frame that ends the playback leaves this mode, and in Normal a skip does act.
            // Without the test, the last pass would add 24 hours and spoil the age check below.
            if (clock->oGrowthMode == GrowthMode::FastGrowth) {
                clock->DebugSkipHours(24.0f); // ignored during the playback
            }
        }
        // Growth runs for three seconds of frames; the next frame ends the playback.
        EXPECT_GE(played, 3.0f - 1e-4f) << dt;
        // The upper bound leaves room for the closing frame and for rounding. With frames of 0.25
        // s, growth takes 12 of them and the next one ends the playback at 3.25 s, within the 3.5
        // s allowed.
        EXPECT_LE(played, 3.0f + 2.0f * dt + 1e-4f) << dt;
        // The whole backlog has to reach the age at every frame rate. 48 hours are 172800 s, which
        // at 0.000375 units per second make the 64.8 units of growth mentioned below.
        EXPECT_NEAR(clock->GetTreeAge(), 48.0, 0.01) << dt;
        EXPECT_FLOAT_EQ(clock->fFastForwardSpeed, 50000.0f);
        EXPECT_FLOAT_EQ(clock->oFastGrowth->f_Progress, 1.0f);
        EXPECT_EQ(tutorial->l_sDisplayQueue, (std::deque<std::string>{"MoveArrow"})) << "asked for once, shown a moment later";
        EXPECT_TRUE(TakeSaveRequest()) << "the end of the playback saves";
        // A node that arrives part-way through a slice hands nothing on, so a playback in slices
        // shorter than a node's growth time adds fewer nodes than the 64.8 units of growth.
        EXPECT_GT(tree->Branches()[0]->NodeCount(), 30);
    }
}

TEST_F(SimulationTest, AgeTextReadsWholeDaysAndHours) {
    struct Case {
        double hours;
        const char* text;
    };
    // Hours are cut off, not rounded: 47.99 stays at 1 day, 23 hours. Only a count of exactly one
    // loses its "s", so zero reads "0 days, 0 hours".
    for (Case c : {Case{0, "0 days, 0 hours"}, Case{1, "0 days, 1 hour"}, Case{25.5, "1 day, 1 hour"},
                   Case{53, "2 days, 5 hours"}, Case{47.99, "1 day, 23 hours"}, Case{24 * 365 + 2, "365 days, 2 hours"}})
        EXPECT_EQ(TimeManager::AgeText(c.hours), c.text) << c.hours;
    AddClock();
    auto* text = clock->gameObject()->AddComponent<engine::Text>();
    clock->oAgeText = text;
    // The label is checked without a step in between, so setting the age has to refresh the text
    // by itself.
    clock->SetTreeAge(53.2);
    EXPECT_EQ(text->text, "2 days, 5 hours");
}

TEST_F(SimulationTest, DryTreeStandsStillWhileTheRestOfTheWorldGoesOn) {
    AddClock();
    tree->SpawnInitialTree(false);
    clock->oGrowthMode = GrowthMode::Normal;
    clock->ResetTime();
    Branch* trunk = tree->Branches()[0];
    // This has to come after planting, which fills the water to 1.
    BonsaiGlobal::oWaterLevel()->SetValue(0.0f);
    // 300 frames of 1/30 s are 10 s, which the weeds and the age both receive while the trunk
    // keeps its two nodes.
    Frames(300, 1.0f / 30.0f);
    EXPECT_EQ(trunk->NodeCount(), 2);
    EXPECT_FLOAT_EQ(trunk->nNodes[1]->fTotalLengthGrown, 0.0f);
    EXPECT_FLOAT_EQ(BonsaiGlobal::CurrentWaterLevel(), 0.0f);
    EXPECT_NEAR(weeds->fWeedSpawnTimer, 10.0f, 1e-3f);
    EXPECT_NEAR(clock->GetTreeAge(), 10.0 / 3600.0, 1e-6);
}

TEST_F(SimulationTest, WaterDrainsThroughTheClockToHalfIn36Hours) {
    AddClock();
    AddWater();
    tree->SpawnInitialTree(false);
    clock->ResetTime();
    clock->oGrowthMode = GrowthMode::Normal;
    // A step of zero length takes the components through a first frame without adding to the age,
    // which must come out at exactly 36 hours.
    scene->Step(0.0f);
    scene->time().deltaTime = 1.0f / 30.0f; // the frame time the slices are measured against
    for (int i = 0; i < 518; ++i) clock->PassTime(250.0f); // each below the pause, so absorbed at once
    // 518 × 250 + 100 = 129600 s, or 36 hours. At 1/259200 per second that drains exactly half of
    // a full level.
    clock->PassTime(100.0f);
    EXPECT_EQ(clock->oGrowthMode, GrowthMode::Normal);
    EXPECT_NEAR(BonsaiGlobal::CurrentWaterLevel(), 0.5f, 1e-4f);
    EXPECT_NEAR(clock->GetTreeAge(), 36.0, 1e-6);
}

TEST_F(SimulationTest, InitialPlayButtonDependsOnWhetherTheTreeHasGrown) {
    AddClock();
    TarnwickCore::AudioManager* audio = AddAudio({"MenuClick"});
    tree->SpawnInitialTree(false);
    clock->UI_InitialPlayButton();
    EXPECT_EQ(clock->oUIStateManager->CurrentState()->StateName(), UIStates::ContinueGameTrees);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(audio->AudioClipIsPlaying("MenuClick"));
    EXPECT_EQ(clock->oGrowthMode, GrowthMode::Paused);
    // Any age above zero counts as a tree that has grown. The button then skips the tree screen
    // and starts the playback, for which the backlog from planting is still waiting.
    clock->SetTreeAge(3.0);
    int returns = 0;
    // Put in place only now, so that it counts the second press and not the state change made by
    // the first.
    clock->oUIStateManager->links.updateInputModeUI = [&] { ++returns; };
    clock->UI_InitialPlayButton();
    EXPECT_EQ(clock->oGrowthMode, GrowthMode::FastGrowth);
    EXPECT_EQ(returns, 1) << "back to the game";
}

TEST_F(SimulationTest, FastGrowthNeedsMoreBacklogThanItsPeriod) {
    AddClock();
    TarnwickCore::AudioManager* audio = AddAudio({"MenuClick"});
    clock->oGrowthMode = GrowthMode::Paused;
    // Exactly the three seconds a playback lasts. The backlog has to be larger than that, so the
    // press is heard but the clock stays paused.
    clock->fRemainingSecondsToPass = 3.0f;
    clock->UI_StartFastGrowthButton();
    EXPECT_EQ(clock->oGrowthMode, GrowthMode::Paused);
    EXPECT_TRUE(audio->AudioClipIsPlaying("MenuClick")) << "only the click";
}

TEST_F(SimulationTest, StartKeepsAButtonOfferedDuringCreation) {
    AddClock();
    tree->SpawnInitialTree(false);
    ASSERT_TRUE(ButtonShown());
    // The clock has not been stepped before this, so its start-up runs here, after planting has
    // already offered the button.
    scene->Step(1.0f / 30.0f);
    EXPECT_TRUE(ButtonShown()) << "hiding it would leave the clock paused for good";
}

TEST_F(SimulationTest, TrailerSwitchOffReturnsToNormalSpeed) {
    AddClock();
    tree->SpawnInitialTree(false);
    clock->oGrowthMode = GrowthMode::Normal;
    clock->ResetTime();
    clock->TrailerToggleFastGrowth(true, 1000.0f, true, true);
    scene->Step(0.1f);
    // 0.1 s × 1000 = 100 s of tree age from a single frame, and none of it reaches the weeds.
    EXPECT_NEAR(clock->GetTreeAge(), 100.0 / 3600.0, 1e-6) << "one frame at the trailer's 1000 s per second";
    EXPECT_FLOAT_EQ(weeds->fWeedSpawnTimer, 0.0f);
    clock->TrailerToggleFastGrowth(false, 0.0f, false, false);
    const double age = clock->GetTreeAge();
    scene->Step(0.1f);
    // Measured as a difference because the age already holds the trailer's 100 s; a plain frame
    // adds only its own 0.1 s.
    EXPECT_NEAR(clock->GetTreeAge() - age, 0.1 / 3600.0, 1e-7);
}

TEST_F(SimulationTest, FastGrowthEffectFollowsProgress) {
    AddClock();
    FastGrowthManager* fx = clock->oFastGrowth;
    // The fades below depend on the authored values, so the test stops at once if they cannot be
    // loaded.
    ASSERT_TRUE(fx->LoadContent(VERDANE_SOURCE_DIR "/content/simulation/FastGrowthManager.json"));
    auto* canvas = clock->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* colour = clock->gameObject()->AddComponent<engine::CameraColourGrading>();
    auto* button = clock->gameObject()->AddComponent<engine::Selectable>();
    fx->UICanvas = canvas;
    fx->oCameraColourCorrection = colour;
    fx->oInGameMenuUI = {button};
    // Halfway through, the interface is nearly invisible, takes no input, and the picture has lost
    // colour.
    fx->SetProgress(0.5f);
    EXPECT_FALSE(canvas->interactable);
    EXPECT_FALSE(button->interactable);
    EXPECT_LT(canvas->alpha, 0.01f);
    EXPECT_LT(colour->saturation, 0.5f);
    // Progress beyond the end is held at 1, where the interface is fully visible and usable again.
    fx->SetProgress(7.0f);
    EXPECT_FLOAT_EQ(fx->f_Progress, 1.0f);
    EXPECT_TRUE(canvas->interactable && button->interactable);
    EXPECT_FLOAT_EQ(canvas->alpha, 1.0f);
}

TEST_F(SimulationTest, ScheduledEventsFireOnceForTreesOlderThanTheirHour) {
    AddClock();
    clock->SetTreeAge(30.0);
    auto* events = scene->CreateObject("Events")->AddComponent<ScheduledEvents>();
    int young = 0, old = 0;
    events->oScheduledEvents = {{"Young", 24, {[&] { ++young; }}}, {"Old", 31, {[&] { ++old; }}}};
    // Twenty frames give an event that is already due many chances to fire twice. They add 2 s at
    // most, far too little to bring a tree of 30 hours to the event at 31.
    Frames(20, 0.1f);
    EXPECT_EQ(young, 1);
    EXPECT_EQ(old, 0);
}

TEST_F(SimulationTest, TimeScaleKeysAndLimits) {
    auto* speed = scene->CreateObject("Speed")->AddComponent<TimeSpeedUpForTesting>();
    speed->UISetTimeScale(11.0f);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1.0f);
    // 10.5 is accepted and 11 is not, so the upper limit lies between them. The refused value
    // leaves the scale as it was instead of being cut down to the limit.
    speed->UISetTimeScale(10.5f);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 10.5f);
    speed->UISetTimeScale(1.0f);
    auto& input = scene->input();
    // Both keys have to be down before the step, which is where they are read. One press takes the
    // scale from 1 to 2.
    input.SetKey(engine::KeyCode::LeftShift, true);
    input.SetKey(engine::KeyCode::Plus, true);
    scene->Step(0.1f);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 2.0f);
}

TEST_F(SimulationTest, SpawnPointsAvoidTheDeadZoneAndTheStripBelowMinus85) {
    // The fixed seed draws the same 20000 points on every run, so a failure can be repeated.
    engine::Random rng(99);
    float lowest = 100.0f;
    for (int i = 0; i < 20000; ++i) {
        const engine::Vector3 p = BonsaiGlobal::GetValidSpawnPoint(rng);
        EXPECT_GE(p.x, -85.0f);
        EXPECT_LE(p.x, 100.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_TRUE(BonsaiGlobal::PointOutsideDeadZone(p.x, p.z));
        lowest = std::min(lowest, p.x);
    }
    // Shows that points really come close to the border at -85; a range that stopped well short of
    // it would pass the checks in the loop.
    EXPECT_LT(lowest, -84.0f);
    struct Case {
        float x, z;
        bool outside;
    };
    // The dead zone is a square whose border counts as outside. (14.9, -14.9) is below 15 on both
    // axes and so inside, while reaching 15 on either axis is enough to be out.
    for (Case c : {Case{0, 0, false}, Case{15, 0, true}, Case{-15, 3, true}, Case{14.9f, -14.9f, false},
                   Case{3, 15, true}, Case{40, 40, true}})
        EXPECT_EQ(BonsaiGlobal::PointOutsideDeadZone(c.x, c.z), c.outside) << c.x << "," << c.z;
}

TEST_F(SimulationTest, DerivedRatesScaleTheRawFigures) {
    EXPECT_FLOAT_EQ(BonsaiGlobal::fTreeGrowthRate(), 0.000375f);
    EXPECT_EQ(BonsaiGlobal::fAttemptNewBranchGrowthPeriod(), 50.0f);
    EXPECT_EQ(BonsaiGlobal::fWeedGrowthPeriod(), 18000.0f);
    EXPECT_FLOAT_EQ(BonsaiGlobal::fLeafGrowthRate(), 0.002f);
    EXPECT_FLOAT_EQ(BonsaiGlobal::fLeafAngleRate(), 0.00025f);
    // 259200 s is 72 hours, the time a full level takes to run dry.
    EXPECT_FLOAT_EQ(BonsaiGlobal::WaterDrainPerSecond(), 1.0f / 259200.0f);
    EXPECT_EQ(BonsaiGlobal::oPlatform(), Platform::PC);
}

TEST_F(SimulationTest, ANewTreeIsDatedByTheScenesWallClock) {
    AddClock();
    engine::ManualClock wall({2026, 7, 3, 18, 15, 9});
    scene->Service<engine::PlatformServices>().SetClock(&wall);
    tree->SpawnInitialTree(false);
    EXPECT_EQ(clock->GetTreeStartDate(), (engine::DateTime{2026, 7, 3, 18, 15, 9}));
    // The manual clock is a local variable and the scene outlives this test body, so the service
    // has to let go of it before it disappears.
    scene->Service<engine::PlatformServices>().SetClock(nullptr);
}
