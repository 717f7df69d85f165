// The assembled garden scene in-process: each module's wiring, checked through what the player
// would see or hear. One scene is built per suite (the sound bank takes a while to generate).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GardenAssembly.inc"
#include "engine/audio/AudioService.h"
#include "engine/input/InputState.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace {

using namespace VerdaneApp;

class GardenAssembly : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources_ = std::make_unique<engine::Resources>();
        input_ = std::make_unique<engine::InputState>();
        scene_ = std::make_unique<engine::Scene>(resources_.get(), input_.get(), 77);
        scene_->screen().width = 1280;
        scene_->screen().height = 720;
        garden_ = AssembleGarden(*scene_, ContentDir(), engine::PlatformKind::DesktopLinux);
        Frames(2);
    }
    static void TearDownTestSuite() {
        scene_.reset();
        input_.reset();
        resources_.reset();
    }
    static void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            input_->NewFrame();
            scene_->BeginFrame(dt);
            Audio().Update(dt);
            scene_->EndFrame();
        }
    }
    static engine::HeadlessAudioBackend& Audio() { return scene_->Service<engine::AudioService>().Headless(); }
    static int PlaysOf(const std::string& group) {
        int n = 0;
        for (const engine::PlayRecord& r : Audio().Plays())
            if (r.clipName.rfind(group, 0) == 0) ++n;
        return n;
    }

    static inline std::unique_ptr<engine::Resources> resources_;
    static inline std::unique_ptr<engine::InputState> input_;
    static inline std::unique_ptr<engine::Scene> scene_;
    static inline GardenScene garden_;
};

TEST_F(GardenAssembly, EverySoundGroupIsRegisteredAndTheJukeboxPlaysMusic) {
    ASSERT_NE(garden_.audio.manager, nullptr);
    EXPECT_EQ(garden_.audio.groups, 11);
    for (const char* name : {"MenuClick", "PlaceDecoSet", "PlaceDeco", "WaterChime", "ArrowOn", "ArrowOff",
                             "WaterDroplets", "PullWeed", "CutBranch", "ScreenshotSound", "Music"})
        EXPECT_EQ(garden_.audio.manager->oSFX.count(name), 1u) << name;
    EXPECT_GE(PlaysOf("Music"), 1) << "the jukebox started a piece";
}

TEST_F(GardenAssembly, TheClockClickPlaysThroughTheRealManager) {
    const int before = PlaysOf("MenuClick");
    garden_.clock->UI_StartFastGrowthButton();
    Frames(1);
    EXPECT_EQ(PlaysOf("MenuClick"), before + 1);
}

} // namespace
