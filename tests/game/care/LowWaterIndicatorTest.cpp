#include <gtest/gtest.h>

#include "CareTestScene.h"
#include "care/LowWaterIndicator.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/BonsaiGlobal.h"

using namespace Verdane;

namespace {

class LowWaterIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        CareTest::AddSoil(scene);
        water = CareContent::BuildWaterManager(scene, CareTest::Content());
        water->SetWaterLevelVariable(CareTest::FreshLevel(0.5f));
        engine::SceneObject* canvas = scene.CreateObject("UICanvas");
        indicator = CareContent::BuildLowWaterIndicator(scene, CareTest::Content(), *water, canvas->transform());
        indicator->flashCurve.curve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        indicator->flashCurve.wrapMode = TarnwickCore::Curve::WrapMode::Loop;
        panel = indicator->GetComponent<engine::CanvasGroup>();
        images = indicator->oImageGroup.Get();
        scene.Step(0.02f);
    }
    void TearDown() override { BonsaiGlobal::SetWaterLevelVariable(nullptr); }
    bool Shown() const { return panel->alpha == 1.0f && panel->interactable; }
    bool Hidden() const { return panel->alpha == 0.0f && !panel->interactable && !panel->blocksRaycasts; }
    // Long enough for the panel's fade.
    void Settle() {
        for (int i = 0; i < 30; ++i) scene.Step(0.02f);
    }

    engine::Scene scene;
    WaterManager* water = nullptr;
    LowWaterIndicator* indicator = nullptr;
    engine::CanvasGroup* panel = nullptr;
    engine::CanvasGroup* images = nullptr;
};

TEST_F(LowWaterIndicatorTest, ShowsOnlyAtExactlyZeroAndHidesAtTheFirstLevelAboveIt) {
    EXPECT_TRUE(Hidden());
    water->SetWaterLevel(0.0001f);
    Settle();
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(indicator->active);
    water->PassTime(3600.0f); // drains to 0 and is clamped there
    EXPECT_TRUE(indicator->active);
    EXPECT_TRUE(panel->interactable) << "input from the moment the fade starts";
    Settle();
    EXPECT_TRUE(Shown());
    water->PassTime(3600.0f); // still 0: stays up
    Settle();
    EXPECT_TRUE(Shown());
    water->ChangeWaterLevel(0.001f);
    EXPECT_FALSE(indicator->active);
    Settle();
    EXPECT_TRUE(Hidden());
}

TEST_F(LowWaterIndicatorTest, TheImagesFlashAlongTheCurveWhileActive) {
    water->SetWaterLevel(0.0f);
    EXPECT_FLOAT_EQ(images->alpha, 1.0f) << "the flash restarts at the curve's start";
    for (int i = 0; i < 25; ++i) scene.Step(0.02f); // half a pass of the fixed-step clock
    EXPECT_NEAR(images->alpha, 0.5f, 0.03f);
    for (int i = 0; i < 50; ++i) scene.Step(0.02f); // the curve loops
    EXPECT_NEAR(images->alpha, 0.5f, 0.03f);
    water->SetWaterLevel(0.2f);
    float frozen = images->alpha;
    for (int i = 0; i < 10; ++i) scene.Step(0.02f);
    EXPECT_FLOAT_EQ(images->alpha, frozen) << "no flashing once hidden";
}

} // namespace
