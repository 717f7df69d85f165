// Time away while the game runs: the frames after a gap (hidden, asleep, stalled) hand what the
// capped frame time missed to the game clock, where a long gap waits behind the catch-up button as
// it does at start; a clock set back gives nothing and takes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "GardenTestScene.h"
#include "app/ResumeWatch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "simulation/TimeManager.h"

namespace {

using VerdaneApp::ResumeWatch;

constexpr float kCap = 1.0f / 3.0f;

TEST(ResumeWatch, OnlyTheTimeTheCappedFrameMissedIsHandedOn) {
    struct Step {
        double wall;  // the wall clock at the frame
        float frame;  // the frame time measured by the steady clock
        double missed;
    };
    const Step steps[] = {
        {1000.0, 0.033f, 0.0},                  // the first frame only sets the mark
        {1000.033, 0.033f, 0.0},                // an ordinary frame
        {1000.5, 0.467f, 0.0},                  // a slow frame: the cap cuts 0.13 s, under the jitter bound
        {1600.5, 600.0f, 600.0 - kCap},         // ten minutes minimised: the steady clock saw them too
        {1600.533, 0.033f, 0.0},
        {4600.533, 0.033f, 3000.0 - 0.033},     // the machine slept: only the wall clock moved
        {1000.0, 0.033f, 0.0},                  // the clock set back an hour
        {1000.033, 0.033f, 0.0},                // and from there on, ordinary frames again
        {1003.533, 3.5f, 3.5 - kCap},           // a stall of a few seconds
    };
    ResumeWatch watch;
    for (const Step& s : steps) EXPECT_NEAR(watch.Frame(s.wall, s.frame, kCap), s.missed, 1e-3) << "at " << s.wall;
}

TEST(ResumeWatch, AnHourAwayWaitsBehindTheCatchUpButtonAsAtStart) {
    engine::MemoryFileSystem files;
    engine::ManualClock clock({2026, 7, 1, 9, 0, 0});
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden = garden_test::OpenGarden(scene, resources, input, {}, [&](engine::Scene& s) {
        s.Service<engine::PlatformServices>().SetFiles(&files);
        s.Service<engine::PlatformServices>().SetClock(&clock);
    });
    garden_test::StepFrames(*scene, input, 12);
    garden.hud.hud.fastGrowthButton->Press();
    garden_test::StepFrames(*scene, input, 100);
    ASSERT_EQ(garden.clock->oGrowthMode, Verdane::GrowthMode::Normal);
    const double age = garden.clock->GetTreeAge();

    ResumeWatch watch;
    double wall = 5000.0;
    auto frame = [&](float a_fDt) {
        wall += a_fDt;
        scene->BeginFrame(a_fDt);
        const double missed = watch.Frame(*scene, wall, a_fDt);
        scene->EndFrame();
        input.NewFrame();
        return missed;
    };
    frame(garden_test::kDt);
    EXPECT_NEAR(frame(3600.0f), 3600.0 - kCap, 0.01);
    EXPECT_EQ(garden.clock->oGrowthMode, Verdane::GrowthMode::Paused) << "the hour waits behind the button";
    EXPECT_NEAR(garden.clock->fRemainingSecondsToPass, 3600.0f, 1.0f);

    wall -= 7200.0; // the clock set back two hours meanwhile
    EXPECT_EQ(frame(garden_test::kDt), 0.0);
    EXPECT_NEAR(garden.clock->fRemainingSecondsToPass, 3600.0f, 1.0f) << "nothing is taken back";

    garden.hud.hud.fastGrowthButton->Press();
    for (int i = 0; i < 200 && garden.clock->oGrowthMode != Verdane::GrowthMode::Normal; ++i) frame(garden_test::kDt);
    EXPECT_NEAR(garden.clock->GetTreeAge(), age + 1.0, 0.01) << "the hour was grown";
    scene.reset();
}

} // namespace
