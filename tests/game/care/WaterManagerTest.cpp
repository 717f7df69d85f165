/*
 * Runs the pot's water without a window: the slow drain, the stream from the pointer to the soil,
 * and the wet patch, water surface, sounds and save request that follow from it. Time passes in
 * two independent ways here: PassTime is called directly for the drain, while WaterFrame plays
 * whole frames of the water tool. A watering is a press, frames until drops land, and a release,
 * after which drops in the air still count. The level variable is shared through BonsaiGlobal and
 * reset after each test, so no test inherits another's water.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../core/LogCapture.h"
#include "CareTestScene.h"
#include "care/WaterParticleCollision.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/particles/ParticleSystem.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/BonsaiGlobal.h"

using namespace Verdane;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Soil, camera and sounds are created before the water manager, and the level starts at 1, a full
// pot.
class WaterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        soil = CareTest::AddSoil(scene);
        camera = CareTest::AddCamera(scene);
        CareTest::AddAudio(scene, {"WaterChime", "WaterDroplets"});
        water = CareContent::BuildWaterManager(scene, CareTest::Content());
        water->SetWaterLevelVariable(CareTest::FreshLevel(1.0f));
        settings = scene.CreateObject("Settings")->AddComponent<ExternalFiles>();
        saver = scene.CreateObject("SaveLoad")->AddComponent<SaveLoadTree>();
        scene.Step(kFrame);
    }
    void TearDown() override { BonsaiGlobal::SetWaterLevelVariable(nullptr); }

    // Converts a point in the garden to the pixel under which the camera sees it. The button stays
    // down over the following frames until Release.
    void Press(engine::Vector3 world) {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        scene.input().SetMousePosition({s.x, s.y});
        scene.input().SetMouseButton(0, true);
    }
    void Release() { scene.input().SetMouseButton(0, false); }
    // One frame of the water tool: the input component calls HandleWatering while the tool is used.
    void WaterFrame() {
        // Input comes first, then the tool, the sounds and finally the scene step. The headless
        // audio is advanced by hand with the same 1/30 s as the scene, so sounds and particles
        // keep the same time.
        scene.input().NewFrame();
        water->HandleWatering();
        scene.Service<engine::AudioService>().Headless().Update(kFrame);
        scene.Step(kFrame);
    }
    bool Landing() const { return water->oWaterCollision->bCollided; }
    // Waters at the point until the stream lands.
    void WaterUntilLanding(engine::Vector3 at = {30, 0, 20}) {
        Press(at);
        // The drops need time to fall, so up to 90 frames, or 3 s, are allowed. A level read
        // before the call is therefore not the level at which the stream landed.
        for (int i = 0; i < 90 && !Landing(); ++i) WaterFrame();
        ASSERT_TRUE(Landing());
    }
    // Counts by clip name; AddAudio names each clip after its group with _0 appended.
    int Plays(const std::string& clip) {
        const auto& plays = scene.Service<engine::AudioService>().Headless().Plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [&](const auto& p) { return p.clipName == clip + "_0"; }));
    }
    engine::Material& SoilMaterial() { return *soil->GetComponent<engine::Renderer>()->material(); }
    engine::Transform* Plane() { return water->tWaterPlane->transform(); }

    engine::Scene scene;
    engine::SceneObject* soil = nullptr;
    engine::Camera* camera = nullptr;
    WaterManager* water = nullptr;
    // The real save queue; with no slot list in the scene a request stays queued for the test to see.
    ExternalFiles* settings = nullptr;
    SaveLoadTree* saver = nullptr;
};

TEST_F(WaterManagerTest, DrainsOverSeventyTwoSimulatedHoursAndTheTreeSlowsWithIt) {
    struct Case {
        float start, seconds, expected;
    };
    // 36 of 72 hours take half a pot. 1e7 s are about 2778 hours and must stop at 0 instead of
    // going negative, and 0 s must change nothing.
    for (Case c : {Case{1.0f, 36 * 3600.0f, 0.5f}, Case{1.0f, 72 * 3600.0f, 0.0f}, Case{0.25f, 1e7f, 0.0f},
                   Case{0.6f, 0.0f, 0.6f}}) {
        water->SetWaterLevel(c.start);
        water->PassTime(c.seconds);
        EXPECT_NEAR(water->CurrentWaterLevel(), c.expected, 1e-4f) << c.start << " for " << c.seconds;
        // The soil material has to follow each change of the level, since its wetness is what the
        // player sees.
        EXPECT_FLOAT_EQ(SoilMaterial().GetFloat("_SoilWetness", -1), water->CurrentWaterLevel());
    }
    water->SetWaterLevel(1.0f);
    water->PassTime(36 * 3600.0f);
    // The growth rate is scaled by the level: 0.75 x 0.0005 x 0.5 = 0.0001875.
    EXPECT_NEAR(BonsaiGlobal::fTreeGrowthRate(), 0.75f * 0.0005f * 0.5f, 1e-7f) << "half water, half growth";
}

TEST_F(WaterManagerTest, RealFramesDrainAsFastAsOneSliceDoes) {
    // A frame's drain (1/30 s of 72 h) is far below a float's step near a full pot.
    constexpr float kFrame = 1.0f / 30.0f;
    constexpr long long kFramesPerHour = 30LL * 3600;
    water->SetWaterLevel(1.0f);
    // One frame drains about 1.29e-7 of the pot, only some two float steps just below 1. Rounding
    // the level after each of these 3 888 000 frames would shift the sum by several percent, so
    // the drain has to keep more precision than the level itself.
    for (long long f = 0; f < 36 * kFramesPerHour; ++f) water->PassTime(kFrame);
    EXPECT_NEAR(water->CurrentWaterLevel(), 0.5f, 1e-4f) << "36 hours of frames leave half a pot";
    long long emptyAt = -1;
    // Goes on from the first 36 hours and gives up at 80, so a drain that stalls fails the check
    // with -1. The index starts at 0, hence f + 1 for the number of frames passed.
    for (long long f = 36 * kFramesPerHour; f < 80 * kFramesPerHour && emptyAt < 0; ++f) {
        water->PassTime(kFrame);
        if (water->CurrentWaterLevel() <= 0.0f) emptyAt = f + 1;
    }
    EXPECT_NEAR(static_cast<double>(emptyAt) / kFramesPerHour, 72.0, 0.01) << "empty after 72 hours";
    // A level set in between (a watering) is where the drain goes on from.
    water->SetWaterLevel(0.8f);
    for (long long f = 0; f < kFramesPerHour; ++f) water->PassTime(kFrame);
    // One hour takes 1/72, so 0.8 becomes about 0.786. A finer count kept from before the watering
    // would show up here as a wrong start.
    EXPECT_NEAR(water->CurrentWaterLevel(), 0.8f - 1.0f / 72.0f, 1e-4f);
}

TEST_F(WaterManagerTest, WithoutSoilEveryChangeIsRefusedWithALogLine) {
    scene.DestroyImmediate(soil);
    // The stored renderer is cleared as well, so the manager has neither a reference to use nor a
    // soil object to find.
    water->oSoilRenderer.Reset();
    LogCapture log;
    water->SetWaterLevel(0.3f);
    water->PassTime(3600.0f);
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 1.0f);
    // One line for the refused level and one for the refused drain; the level stays at the 1.0 of
    // the set-up.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Could not find dirt renderer to change material"), 2);
}

TEST_F(WaterManagerTest, FiveSecondsOfLandingStreamAddHalfAPot) {
    // Starting at 0.2 leaves room for the half pot, so the clamp at 1 cannot distort the measured
    // rate.
    water->SetWaterLevel(0.2f);
    WaterUntilLanding();
    EXPECT_TRUE(water->WaterFlowing());
    const float start = water->CurrentWaterLevel();
    for (int i = 0; i < 150; ++i) WaterFrame(); // 5 s
    // The stream adds 0.1 per second. The tolerance is one frame's share, about 0.0033, plus
    // rounding.
    EXPECT_NEAR(water->CurrentWaterLevel() - start, 0.5f, kFrame / 10.0f + 1e-4f);
    EXPECT_GT(water->WaterParticleSystem->particleCount(), 10u) << "the stream is made of real particles";
}

TEST_F(WaterManagerTest, ChimeAndSaveOnlyFollowAWateringThatStartedBelowNinetyPercent) {
    struct Case {
        float start;
        int chimes;
    };
    // 0.9 itself does not count as below ninety percent, while 0.899 does.
    for (Case c : {Case{0.95f, 0}, Case{0.9f, 0}, Case{0.5f, 1}, Case{0.899f, 1}, Case{1.0f, 0}}) {
        // The cases share one scene, so plays and the queued save are cleared before each;
        // otherwise a chime from one case would count in the next.
        scene.Service<engine::AudioService>().Headless().ClearPlays();
        settings->iLastSaveSlot = 2;
        saver->bQueuedSave = false;
        saver->iQueuedSaveSlot = -1;
        water->SetWaterLevel(c.start);
        WaterUntilLanding();
        // 200 frames are about 6.7 s and add some 0.67, enough to fill the pot from 0.5, the
        // lowest start.
        for (int i = 0; i < 200; ++i) WaterFrame(); // long past full
        Release();
        for (int i = 0; i < 60; ++i) WaterFrame();
        EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 1.0f);
        EXPECT_EQ(Plays("WaterChime"), c.chimes) << "from " << c.start;
        EXPECT_EQ(saver->bQueuedSave, c.chimes == 1) << "from " << c.start;
        EXPECT_EQ(saver->iQueuedSaveSlot, c.chimes == 1 ? 2 : -1) << "the last used slot";
        EXPECT_EQ(Plays("WaterDroplets"), 1) << "one watering sound per stream";
    }
}

TEST_F(WaterManagerTest, ReleaseStopsTheStreamButAirborneDropsStillLandForAFewFrames) {
    water->SetWaterLevel(0.1f);
    WaterUntilLanding();
    for (int i = 0; i < 10; ++i) WaterFrame();
    Release();
    WaterFrame();
    EXPECT_FALSE(water->WaterFlowing());
    EXPECT_FALSE(water->WaterParticleSystem->isEmitting());
    // Count the frames in which the level still rises after the last drop arrived.
    int lastHitFrame = -1, lastRiseFrame = -1;
    for (int frame = 0; frame < 120; ++frame) {
        float before = water->CurrentWaterLevel();
        WaterFrame();
        if (!water->WaterParticleSystem->lastCollisions().empty()) lastHitFrame = frame;
        // The small margin keeps rounding from passing as a rise.
        if (water->CurrentWaterLevel() > before + 1e-6f) lastRiseFrame = frame;
    }
    EXPECT_GE(lastHitFrame, 0) << "drops were still in the air at the release";
    EXPECT_GE(lastRiseFrame, lastHitFrame);
    // A hit keeps counting as landing for at most kLandingFrames, which bridges the gaps between
    // drops. The level may therefore rise that long after the last one, but no longer.
    EXPECT_LE(lastRiseFrame - lastHitFrame, WaterParticleCollision::kLandingFrames);
    EXPECT_EQ(water->WaterParticleSystem->particleCount(), 0u);
}

TEST_F(WaterManagerTest, APressThatMissesTheSoilStartsNoStream) {
    // The top row of the 800 x 600 view looks past the far edge of the slab. The button is down
    // all the same, so only the missed soil can keep the stream from starting.
    scene.input().SetMousePosition({400.0f, 599.0f}); // the sky above the garden
    scene.input().SetMouseButton(0, true);
    for (int i = 0; i < 30; ++i) WaterFrame();
    EXPECT_FALSE(water->WaterFlowing());
    EXPECT_EQ(water->WaterParticleSystem->particleCount(), 0u);
    EXPECT_EQ(Plays("WaterDroplets"), 0);
}

TEST_F(WaterManagerTest, WetPatchFollowsTheStreamTightensAndRelaxes) {
    water->SetWaterLevel(0.3f);
    const engine::Vector3 at{30, 0, 20};
    WaterUntilLanding(at);
    for (int i = 0; i < 150; ++i) WaterFrame(); // 20/s from 100 for 5 s would pass 8: held at 8
    EXPECT_FLOAT_EQ(water->fWetnessCircleSoftness, 8.0f);
    EXPECT_FLOAT_EQ(SoilMaterial().GetFloat("_CircleSoftness"), 8.0f);
    engine::Vector4 p = SoilMaterial().GetVector("_WaterPosition");
    // The patch is centred on the point pressed, not on where single drops happen to fall.
    EXPECT_NEAR(p.x, at.x, 1e-2f);
    EXPECT_NEAR(p.z, at.z, 1e-2f);
    EXPECT_EQ(p.w, 0.0f);
    Release();
    for (int i = 0; i < 30; ++i) WaterFrame(); // the last drops land, then 10/s upwards
    EXPECT_GT(water->fWetnessCircleSoftness, 8.0f);
    // 30 frames at 10/s add at most 10, so the value stays below 18, and lower still because it
    // waits for the last drops.
    EXPECT_LT(water->fWetnessCircleSoftness, 18.0f);
    // From 8 back to 100 takes 9.2 s; 400 frames are 13.3 s, so a missing upper limit would show.
    for (int i = 0; i < 400; ++i) WaterFrame();
    EXPECT_FLOAT_EQ(SoilMaterial().GetFloat("_CircleSoftness"), 100.0f) << "back to no patch, not beyond";
}

TEST_F(WaterManagerTest, OverfillingAFullPotRaisesTheSurfaceWhichSinksASecondAfterwards) {
    const engine::Vector2 range = water->vCurrentWaterHeightRange;
    EXPECT_NEAR(Plane()->position().y, range.x, 1e-4f);
    // At 0.1 per second the missing hundredth is filled in about three frames. What lands after
    // that has no room in the pot and raises the surface instead.
    water->SetWaterLevel(0.99f);
    WaterUntilLanding();
    for (int i = 0; i < 10; ++i) WaterFrame();
    const float risen = Plane()->position().y;
    EXPECT_GT(risen, range.x);
    for (int i = 0; i < 90; ++i) WaterFrame(); // 0.8 per second: past the top within 1.25 s
    EXPECT_GE(Plane()->position().y, range.y - 1e-3f);
    // The limit is tested before a step is added, so the height may end one step above it: 0.8 /
    // 30 is about 0.027.
    EXPECT_LE(water->fWaterPlaneHeightPercent, 1.0f + 0.8f * kFrame + 1e-4f) << "overshoots by one step at most";
    Release();
    // 20 frames are 0.67 s, less than the second the surface waits; the 60 after them leave ample
    // time for it to sink.
    for (int i = 0; i < 20; ++i) WaterFrame(); // within the fall time: no change
    EXPECT_GE(Plane()->position().y, range.y - 1e-3f);
    for (int i = 0; i < 60; ++i) WaterFrame();
    EXPECT_LE(Plane()->position().y, range.x + 1e-3f);
}

TEST_F(WaterManagerTest, SurfaceWidthFollowsTheMultiplierAndHeightTheCurve) {
    // A linear curve makes the height follow the percentage directly: at 0.5 the surface lies
    // midway between -4 and 6, at 1.
    water->oWaterRaiseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    Plane()->SetLocalScale({40.0f, 40.0f, 0.0f});
    water->SetWaterPlaneSettings({1.0f, 2.0f}, {-4.0f, 6.0f});
    EXPECT_NEAR(Plane()->position().y, -4.0f, 1e-4f);
    water->SetWaterPlaneHeight(0.5f);
    // Half way between the multipliers 1 and 2 is 1.5, and 40 x 1.5 = 60. Depth is not scaled and
    // stays 0.
    EXPECT_NEAR(Plane()->localScale().x, 60.0f, 1e-3f);
    EXPECT_NEAR(Plane()->localScale().y, 60.0f, 1e-3f);
    EXPECT_EQ(Plane()->localScale().z, 0.0f);
    EXPECT_NEAR(Plane()->position().y, 1.0f, 1e-4f);
    water->SetWaterPlaneHeight(0.0f);
    EXPECT_NEAR(Plane()->localScale().x, 40.0f, 1e-3f) << "back at height 0 the pot's own width returns";
    water->SetWaterPlaneHeight(0.5f);
    water->RevertToDefaultWaterPlaneSettings();
    EXPECT_EQ(water->vCurrentWaterHeightRange, water->vDefaultWaterHeightRange);
    // The old height is weighed with the new multipliers, so a change made above height 0 keeps
    // part of the old widening.
    EXPECT_NEAR(Plane()->localScale().x, 60.0f / 1.025f, 1e-3f);
}

TEST_F(WaterManagerTest, ClearAllWaterDropsTheParticlesButKeepsTheLevel) {
    water->SetWaterLevel(0.4f);
    WaterUntilLanding();
    WaterFrame();
    water->ClearAllWater();
    EXPECT_FALSE(water->WaterFlowing());
    EXPECT_EQ(water->WaterParticleSystem->particleCount(), 0u);
    // Water that has already landed belongs to the level, so clearing removes only the stream.
    EXPECT_GT(water->CurrentWaterLevel(), 0.4f);
}

} // namespace
