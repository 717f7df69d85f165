// The assembled garden scene in-process: each module's wiring, checked through what the player
// would see or hear. Each case builds the whole scene (ctest runs every case in its own process).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GardenTestScene.h"
#include "app/GardenComponents.h"
#include "app/SceneAssembly.h"
#include "care/WaterManager.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioService.h"
#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/input/InputState.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CameraColourGrading.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "input/CameraController.h"
#include "input/MouseOver.h"
#include "simulation/FastGrowthManager.h"
#include "simulation/LeafGrowth.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeManager.h"
#include "simulation/TreeTypeManager.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace {

using namespace VerdaneApp;

// Each case assembles a whole garden in SetUp, acts on it through the input state or the HUD's own
// buttons and toggles, steps frames so that the modules react, then reads the outcome from the
// scene, the audio records or the render device. The garden's handles are static, so the static
// helpers and the lambdas inside the cases share them, and SetUp must have run before any helper
// is used.
class GardenAssembly : public ::testing::Test {
protected:
    // The scene is built over pointers to the resources and the input, so both must exist first.
    // The tutorial is skipped before the first frames, as a waiting step would stand in front of
    // the input the cases send.
    void SetUp() override {
        resources_ = std::make_unique<engine::Resources>();
        input_ = std::make_unique<engine::InputState>();
        GardenOptions options;
        options.species = "Oak";
        // Counts quit requests instead of ending the process. SetUp does not reset the count, so a
        // case compares it with the value it read beforehand.
        options.quit = [] { ++quits_; };
        garden_ = garden_test::OpenGarden(scene_, *resources_, *input_, options);
        garden_test::SkipTutorial(*scene_);
        Frames(2);
    }
    void TearDown() override {
        // The scene goes first because it was given raw pointers to the other two. garden_ is not
        // cleared, so its pointers must not be used after this point.
        scene_.reset();
        input_.reset();
        resources_.reset();
    }
    // Passing the renderer and device has each frame drawn as well, which fills the passes that
    // the water case searches. One frame is 1/30 s, so 45 frames are 1.5 s.
    static void Frames(int n) { garden_test::StepFrames(*scene_, *input_, n, &renderer_, &device_); }
    static engine::HeadlessAudioBackend& Audio() { return garden_test::Audio(*scene_); }
    static int PlaysOf(const std::string& group) { return garden_test::PlaysOf(*scene_, group); }
    static float Alpha(engine::Component* c) { return engine::CanvasGroup::AlphaAt(c->gameObject()); }
    static float Saturation() { return garden_.rig.camera->GetComponent<engine::CameraColourGrading>()->saturation; }
    static const Verdane::Hud& Hud() { return garden_.hud.hud; }
    static Verdane::UIStates State() { return garden_.hud.states->CurrentState()->StateName(); }
    static const engine::Material* SoilMaterial() {
        return garden_.dirt->GetComponent<engine::MeshRenderer>()->material().get();
    }

    // Runs frames and returns those (counted from 0) after which some leaf shows the watering highlight.
    static std::vector<int> LitFrames(int frames, const std::function<void()>& frame) {
        std::vector<int> lit;
        for (int i = 0; i < frames; ++i) {
            frame();
            // Looked up again in each frame, so clusters that grow or vanish during the run are
            // accounted for.
            for (const Verdane::LeafGrowth* leaf : scene_->FindObjectsOfType<Verdane::LeafGrowth>()) {
                const auto& rs = leaf->Renderers();
                if (std::any_of(rs.begin(), rs.end(), [](auto* r) { return r->material()->GetInt("_CompletedWatering") != 0; })) {
                    lit.push_back(i);
                    // One lit leaf is enough. Leaving here lists a frame at most once, which the
                    // callers' count and gap checks depend on.
                    break;
                }
            }
        }
        return lit;
    }

    // The new tree's two waiting days, played back through the button.
    void GrowTwoDays() {
        // The button has to be showing before it is pressed, and these frames give it time to
        // appear.
        Frames(10);
        Hud().fastGrowthButton->Press();
        // 105 frames are 3.5 s, half a second more than the three-second playback, so callers
        // continue in normal growth.
        Frames(105);
    }

    static inline std::unique_ptr<engine::Resources> resources_;
    static inline std::unique_ptr<engine::InputState> input_;
    static inline std::unique_ptr<engine::Scene> scene_;
    static inline engine::HeadlessRenderDevice device_;
    static inline engine::SceneRenderer renderer_;
    static inline GardenScene garden_;
    static inline int quits_ = 0;
};

TEST_F(GardenAssembly, EverySoundGroupIsRegisteredAndTheJukeboxPlaysMusic) {
    ASSERT_NE(garden_.audio.manager, nullptr);
    // The list below holds the same twelve names, so a group added to the garden changes both this
    // number and the list.
    EXPECT_EQ(garden_.audio.groups, 12);
    for (const char* name : {"MenuClick", "PlaceDecoSet", "PlaceDeco", "WaterChime", "ArrowOn", "ArrowOff",
                             "WaterDroplets", "PullWeed", "CutBranch", "ScreenshotSound", "Nope", "Music"})
        EXPECT_EQ(garden_.audio.manager->oSFX.count(name), 1u) << name;
    // No frames run in this case, so the music must already start within the two frames of SetUp.
    EXPECT_GE(PlaysOf("Music"), 1) << "the jukebox started a piece";
}

TEST_F(GardenAssembly, TheModulesFindEachOther) {
    EXPECT_EQ(garden_.tree->oWeedSpawner, garden_.weeds) << "the clock's slices reach the weed spawner";
    EXPECT_EQ(garden_.dirt->layer(), 8) << "the watering ray and the stream meet the soil";
    EXPECT_FLOAT_EQ(SoilMaterial()->GetFloat("_CircleRadius"), 20.0f);
    EXPECT_EQ(garden_.clock->oAgeText, Hud().treeAge);
    EXPECT_EQ(Hud().treeName->text, "Bonsai 1");
    ASSERT_NE(Verdane::TreeTypeManager::Instance(), nullptr);
    EXPECT_EQ(Verdane::TreeTypeManager::Instance()->l_oAllTreeTypes.size(), 12u);
    EXPECT_EQ(Verdane::TreeTypeManager::Instance()->CurrentTreeType(), "Oak");
    EXPECT_EQ(State(), Verdane::UIStates::InGameGrow);
}

TEST_F(GardenAssembly, TheFastGrowthButtonPlaysTheWaitingDaysWithTheScreenEffect) {
    ASSERT_NE(Hud().fastGrowthButton, nullptr);
    Frames(10);
    EXPECT_EQ(garden_.clock->oGrowthMode, Verdane::GrowthMode::Paused);
    EXPECT_GT(Alpha(Hud().fastGrowthButton), 0.99f) << "a new tree's two days wait behind the button";
    EXPECT_EQ(Hud().treeAge->text, "0 days, 0 hours");
    // Taken as a baseline, so that only the click caused by the press below is counted.
    const int clicks = PlaysOf("MenuClick");

    Hud().fastGrowthButton->Press();
    Frames(45); // half of the three-second playback
    EXPECT_EQ(garden_.clock->oGrowthMode, Verdane::GrowthMode::FastGrowth);
    EXPECT_EQ(PlaysOf("MenuClick"), clicks + 1);
    EXPECT_NEAR(Saturation(), 0.3f, 0.02f) << "the colour drains out while the tree races";
    EXPECT_LT(Alpha(Hud().growToggle), 0.01f) << "the tools step aside";
    // Checked apart from the alpha, since a control that is merely faded out could still take
    // presses.
    EXPECT_FALSE(Hud().growToggle->IsInteractable());
    EXPECT_GT(Alpha(Hud().treeAge), 0.99f) << "the age keeps counting in view";
    EXPECT_LT(Alpha(Hud().fastGrowthButton), 0.01f);

    // With the 45 frames above this makes 105, or 3.5 s, past the end of the playback.
    Frames(60);
    EXPECT_EQ(garden_.clock->oGrowthMode, Verdane::GrowthMode::Normal);
    EXPECT_FLOAT_EQ(Saturation(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Hud().growToggle), 1.0f);
    EXPECT_TRUE(Hud().growToggle->IsInteractable());
    EXPECT_EQ(Hud().treeAge->text, "2 days, 0 hours");
}

TEST_F(GardenAssembly, LeafClustersDrawWithTheFoliageShadersInTheSpeciesColours) {
    GrowTwoDays();
    auto colour = Verdane::TreeTypeManager::Instance()->CurrentTreeColour();
    auto leaves = scene_->FindObjectsOfType<Verdane::LeafGrowth>();
    // Two clusters are needed for the last check, which compares the first with the last; with one
    // it would compare a material with itself.
    ASSERT_GE(leaves.size(), 2u) << "two days grew side branches";
    const auto& renderers = leaves.front()->Renderers();
    // Stops the case on a mismatch, because both entries are read by index below.
    ASSERT_EQ(renderers.size(), 2u) << "core and outline only: no extra clump of the scene's own";
    EXPECT_EQ(renderers[0]->material()->shader(), engine::Shaders::Leaf);
    EXPECT_EQ(renderers[1]->material()->shader(), engine::Shaders::LeafCards);
    for (const engine::Renderer* r : renderers) {
        EXPECT_EQ(r->material()->GetColor("_Colour1"), colour->cLeaf1);
        EXPECT_EQ(r->material()->GetColor("_Colour2"), colour->cLeaf2);
        EXPECT_TRUE(r->material()->GetTexture("_Texture"));
    }
    EXPECT_NE(renderers[0]->material(), leaves.back()->Renderers()[0]->material()) << "dryness is per cluster";
}

TEST_F(GardenAssembly, TheWaterToolPoursAVisibleStreamThatWetsTheSoil) {
    Hud().waterToggle->SetIsOn(true);
    // The toggle's change needs a frame before the state is read.
    Frames(1);
    ASSERT_EQ(State(), Verdane::UIStates::InGameWater);
    Verdane::WaterManager* water = garden_.waterManager;
    water->SetWaterLevel(0.2f);
    engine::Vector3 target = garden_.rig.camera->WorldToScreenPoint({20.0f, 1.0f, 10.0f});
    input_->SetMousePosition({target.x, target.y});
    input_->SetMouseButton(0, true);
    Frames(5);
    EXPECT_FALSE(water->WaterFlowing()) << "no pouring while the new tree's days wait behind the button";
    input_->SetMouseButton(0, false);
    GrowTwoDays();
    // Growing takes simulated time, so the level is set again to a known start; the checks above
    // 0.25 then measure what the pouring added to 0.2.
    water->SetWaterLevel(0.2f);
    // The view frames the grown tree; aim again, beside the trunk where no weed grows (a press on a
    // weed would take the weed instead).
    target = garden_.rig.camera->WorldToScreenPoint({9.0f, 1.0f, -9.0f});
    input_->SetMousePosition({target.x, target.y});
    input_->SetMouseButton(0, true);
    Frames(60);
    EXPECT_TRUE(water->WaterFlowing());
    auto* stream = water->WaterParticleSystem.Get();
    ASSERT_NE(stream, nullptr);
    EXPECT_GT(stream->particleCount(), 20u);
    // Counts the recorded draw commands that use the stream's own material. Exactly one means that
    // all its particles go out in a single draw.
    int particleDraws = 0;
    for (const auto& pass : device_.passes())
        for (const engine::DrawCommand& c : pass.commands)
            if (c.material == stream->GetComponent<engine::Renderer>()->material().get()) ++particleDraws;
    EXPECT_EQ(particleDraws, 1) << "the stream's quads are drawn";
    EXPECT_GT(water->CurrentWaterLevel(), 0.25f) << "landing drops fill the pot";
    EXPECT_GT(SoilMaterial()->GetFloat("_SoilWetness"), 0.25f);
    // The second argument is the fallback for a property that was not set, so a missing patch
    // reads 100 and fails the check.
    EXPECT_LT(SoilMaterial()->GetFloat("_CircleSoftness", 100.0f), 100.0f) << "a wet patch forms";
    // Accepts 6 to 12 around the aimed x of 9, so a patch left at the origin would fail.
    EXPECT_NEAR(SoilMaterial()->GetVector("_WaterPosition").x, 9.0f, 3.0f);

    input_->SetMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(water->WaterFlowing());
}

TEST_F(GardenAssembly, TheLeavesLightUpBrieflyWhenAWateringFillsThePot) {
    GrowTwoDays();
    Hud().waterToggle->SetIsOn(true);
    Frames(1);
    Verdane::WaterManager* water = garden_.waterManager;
    engine::Vector3 target = garden_.rig.camera->WorldToScreenPoint({20.0f, 1.0f, 10.0f});
    input_->SetMousePosition({target.x, target.y});
    // From 0.9 the pour crosses the full mark and must light the leaves; from 1.0 there is no
    // crossing, so nothing may light.
    for (float start : {0.9f, 1.0f}) {
        water->SetWaterLevel(start);
        input_->SetMouseButton(0, true);
        int filledAt = -1, frame = 0;
        const std::vector<int> lit = LitFrames(150, [&] {
            // Full at the end of a frame is a hair below 1: the clock drains it after the stream.
            auto full = [water] { return water->CurrentWaterLevel() > 1.0f - 1e-6f; };
            // Must be read before the frame runs, as the filling is the change from not full to
            // full across that one frame.
            const bool wasFull = full();
            Frames(1);
            // The counter matches the index LitFrames uses, since the callback runs once per
            // index. If the pot filled twice, the later frame would be kept and the comparison
            // with the first lit frame would fail.
            if (!wasFull && full()) filledAt = frame;
            ++frame;
        });
        input_->SetMouseButton(0, false);
        // Over a second with the button up separates this pour from the next.
        Frames(40);
        if (start == 1.0f) {
            EXPECT_TRUE(lit.empty()) << "pouring on a full pot completes nothing";
            continue;
        }
        // Still -1 if the level never crossed the full mark.
        ASSERT_GE(filledAt, 0) << "the stream filled the pot";
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(lit.front(), filledAt) << "lit in the frame the pot became full";
        // A tenth of a second at 1/30 s per frame is three frames.
        EXPECT_LE(lit.size(), 3u) << "for a tenth of a simulated second, then off while it overflows";
        // Proves there is no gap: frames 40, 41, 42 give 42 - 40 + 1 = 3, equal to the count,
        // while 40, 41, 43 would give 4 against 3.
        EXPECT_EQ(lit.back() - lit.front() + 1, static_cast<int>(lit.size()));
    }
}

TEST_F(GardenAssembly, APressOnTheInterfaceDoesNotWater) {
    Hud().waterToggle->SetIsOn(true);
    Frames(1);
    ASSERT_EQ(State(), Verdane::UIStates::InGameWater);
    input_->SetMousePosition({640.0f, 60.0f}); // the tool bar
    input_->SetMouseButton(0, true);
    Frames(5);
    EXPECT_FALSE(garden_.waterManager->WaterFlowing());
    input_->SetMouseButton(0, false);
    Frames(1);
}

TEST_F(GardenAssembly, PressingTheToolBarHoldsTheCameraSwipeAndHoverMarksIt) {
    input_->SetMousePosition({640.0f, 60.0f});
    // The hover mark is updated by a frame, not by setting the position.
    Frames(1);
    auto* over = Hud().pruneToggle->GetComponent<Verdane::MouseOver>(); // the middle tool
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->bMouseOver);
    input_->SetMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(garden_.rig.controller->SwipeSuspended()) << "a drag on the bar does not turn the view";
    input_->SetMouseButton(0, false);
    Frames(2);
    EXPECT_FALSE(garden_.rig.controller->SwipeSuspended());
}

TEST_F(GardenAssembly, TheBackKeyInPlayOpensTheMenuAndCtrlQQuits) {
    const int before = quits_;
    input_->SetKey(engine::KeyCode::Escape, true);
    Frames(1);
    input_->SetKey(engine::KeyCode::Escape, false);
    // Escape during play must lead to the menu and not reach the quit callback.
    EXPECT_EQ(quits_, before);
    EXPECT_EQ(garden_.hud.states->CurrentState()->StateName(), Verdane::UIStates::InGameMenu);
    // Both keys are down in the same frame, and the menu opened above is still up, so the shortcut
    // is shown to work from there.
    input_->SetKey(engine::KeyCode::LeftControl, true);
    input_->SetKey(engine::KeyCode::Q, true);
    Frames(1);
    input_->SetKey(engine::KeyCode::LeftControl, false);
    input_->SetKey(engine::KeyCode::Q, false);
    EXPECT_EQ(quits_, before + 1);
}

} // namespace
