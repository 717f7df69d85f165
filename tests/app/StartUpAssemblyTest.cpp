// The garden's start-up with the saved game, in-process: two scenes one after the other on one
// in-memory data folder and a clock the test moves, as two starts of the game a day apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GardenTestScene.h"
#include "app/GardenComponents.h"
#include "app/SceneAssembly.h"
#include "care/WaterManager.h"
#include "engine/input/InputState.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace {

using namespace VerdaneApp;

// One start of the game: its scene over the shared folder and clock, torn down on destruction.
struct Start {
    Start(engine::IFileSystem& files, engine::IClock& clock) {
        GardenOptions options;
        options.quit = [this] { quit = true; };
        garden = garden_test::OpenGarden(scene, resources, input, options, [&](engine::Scene& s) {
            engine::PlatformServices& platform = s.Service<engine::PlatformServices>();
            platform.SetFiles(&files);
            platform.SetClock(&clock);
        });
    }
    ~Start() { scene.reset(); }
    void Frames(int n) { garden_test::StepFrames(*scene, input, n); }
    // Ctrl+Q: the desktop's way out, which saves as the phone's back key does.
    void PressBack() {
        input.SetKey(engine::KeyCode::LeftControl, true);
        input.SetKey(engine::KeyCode::Q, true);
        Frames(1);
        input.SetKey(engine::KeyCode::LeftControl, false);
        input.SetKey(engine::KeyCode::Q, false);
    }
    float ButtonAlpha() const { return engine::CanvasGroup::AlphaAt(garden.hud.hud.fastGrowthButton->gameObject()); }
    std::string TreeFile() const { return garden.slots->l_oSaveSlots.at(0).GetPersistantFilePath(); }
    size_t Branches() const { return garden.tree->Branches().size(); }

    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    GardenScene garden;
    bool quit = false;
};

class StartUpAssembly : public ::testing::Test {
protected:
    engine::MemoryFileSystem files_;
    engine::ManualClock clock_{{2026, 7, 1, 9, 0, 0}};
};

TEST_F(StartUpAssembly, TheSecondStartOpensTheSavedTreeWithTheDayAwayWaiting) {
    size_t branches = 0;
    std::string file;
    {
        Start first(files_, clock_);
        first.Frames(12); // the button fades in over 0.35 s
        ASSERT_EQ(first.garden.slots->l_oSaveSlots.size(), 1u) << "slot 0 made on the first start";
        EXPECT_EQ(first.garden.slots->l_oSaveSlots[0].sPotName, "Pot_1");
        EXPECT_EQ(first.garden.settings->iLastSaveSlot, 0);
        file = first.TreeFile();
        EXPECT_TRUE(files_.Exists(file));
        EXPECT_GT(first.ButtonAlpha(), 0.99f) << "a new tree's two days wait";
        first.garden.hud.hud.fastGrowthButton->Press();
        first.Frames(100);
        ASSERT_EQ(first.garden.clock->oGrowthMode, Verdane::GrowthMode::Normal);
        first.garden.waterManager->SetWaterLevel(0.4f);
        branches = first.Branches();
        ASSERT_GT(branches, 1u);
        first.PressBack();
        EXPECT_TRUE(first.quit);
        EXPECT_FALSE(first.garden.saver->bQueuedSave) << "the back key's save was written in its own frame";
    }
    clock_.AdvanceSeconds(86400);

    Start second(files_, clock_);
    second.Frames(12);
    EXPECT_EQ(second.TreeFile(), file) << "the same tree, no new slot";
    EXPECT_EQ(second.garden.slots->l_oSaveSlots.size(), 1u);
    EXPECT_EQ(second.Branches(), branches);
    EXPECT_FLOAT_EQ(second.garden.saver->LastOfflineSeconds(), 86400.0f);
    EXPECT_EQ(second.garden.clock->oGrowthMode, Verdane::GrowthMode::Paused);
    EXPECT_NEAR(second.garden.clock->fRemainingSecondsToPass, 86400.0f, 1.0f);
    EXPECT_GT(second.ButtonAlpha(), 0.99f) << "the day waits behind the button";
    EXPECT_NEAR(second.garden.waterManager->CurrentWaterLevel(), 0.4f, 1e-3f) << "the saved level, not yet drained";
    EXPECT_EQ(second.garden.hud.hud.treeAge->text, "2 days, 0 hours");

    second.garden.hud.hud.fastGrowthButton->Press();
    second.Frames(100);
    EXPECT_EQ(second.garden.clock->oGrowthMode, Verdane::GrowthMode::Normal);
    EXPECT_EQ(second.garden.hud.hud.treeAge->text, "3 days, 0 hours");
    EXPECT_NEAR(second.garden.waterManager->CurrentWaterLevel(), 0.4f - 24.0f / 72.0f, 1e-3f) << "a day of drainage";
}

} // namespace

namespace {

// Leaving the game while growth still waits behind the button (the back key saves) keeps that
// growth for the next start, and a young trunk's allowance is not counted twice.
TEST_F(StartUpAssembly, GrowthStillWaitingWhenThePlayerLeavesWaitsAgainAtTheNextStart) {
    {
        Start first(files_, clock_);
        first.Frames(12);
        first.garden.hud.hud.fastGrowthButton->Press();
        first.Frames(100);
        first.PressBack();
    }
    clock_.AdvanceSeconds(86400);
    {
        Start second(files_, clock_);
        second.Frames(12);
        ASSERT_EQ(second.garden.clock->oGrowthMode, Verdane::GrowthMode::Paused);
        second.PressBack(); // the day is not played back
    }
    clock_.AdvanceSeconds(3600);
    {
        Start third(files_, clock_);
        third.Frames(12);
        EXPECT_NEAR(third.garden.saver->LastOfflineSeconds(), 86400.0f + 3600.0f, 2.0f);
        EXPECT_EQ(third.garden.hud.hud.treeAge->text, "2 days, 0 hours");
    }

    // A new tree left before its two days play back: a day later it has that day and its two days.
    engine::MemoryFileSystem files;
    {
        Start young(files, clock_);
        young.Frames(12);
        young.PressBack();
    }
    clock_.AdvanceSeconds(86400);
    Start again(files, clock_);
    again.Frames(12);
    EXPECT_NEAR(again.garden.clock->fRemainingSecondsToPass, 86400.0f + 172800.0f, 2.0f);
}

} // namespace
