/*
 * Checks the low-water warning in two ways: when it appears and flashes, and whether its message
 * can be read while it does. The behaviour tests change only the water level, through the water
 * manager, and read the result from two canvas groups, the panel for visibility and the images for
 * the flash. The last test draws nothing: it mixes the configured colours itself and computes
 * their contrast. The level variable is shared through BonsaiGlobal, so each test has to reset it
 * at its end, or the next would start with a stale level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CareTestScene.h"
#include "care/LowWaterIndicator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/BonsaiGlobal.h"

using namespace Verdane;

namespace {

class LowWaterIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The soil comes first, because the water manager refuses level changes when it has no
        // soil renderer.
        CareTest::AddSoil(scene);
        water = CareContent::BuildWaterManager(scene, CareTest::Content());
        water->SetWaterLevelVariable(CareTest::FreshLevel(0.5f));
        engine::SceneObject* canvas = scene.CreateObject("UICanvas");
        indicator = CareContent::BuildLowWaterIndicator(scene, CareTest::Content(), *water, canvas->transform());
        // A straight line from 1 to 0 over one second replaces the configured curve, so the
        // expected alpha is simply 1 minus the time within the pass.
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
        // 30 steps of 0.02 s make 0.6 s.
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
    // The smallest remainder still counts as water: the warning depends on exactly 0, not on a low
    // threshold.
    water->SetWaterLevel(0.0001f);
    Settle();
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(indicator->active);
    // An hour drains 1/72 of the pot, about 0.0139, far more than the 0.0001 left. The clamp makes
    // the level exactly 0, which the warning needs.
    water->PassTime(3600.0f); // drains to 0 and is clamped there
    EXPECT_TRUE(indicator->active);
    EXPECT_TRUE(panel->interactable) << "input from the moment the fade starts";
    Settle();
    EXPECT_TRUE(Shown());
    water->PassTime(3600.0f); // still 0: stays up
    Settle();
    EXPECT_TRUE(Shown());
    // The active flag drops with the level change itself, while the panel needs the fade before it
    // counts as hidden.
    water->ChangeWaterLevel(0.001f);
    EXPECT_FALSE(indicator->active);
    Settle();
    EXPECT_TRUE(Hidden());
}

TEST_F(LowWaterIndicatorTest, TheImagesFlashAlongTheCurveWhileActive) {
    water->SetWaterLevel(0.0f);
    EXPECT_FLOAT_EQ(images->alpha, 1.0f) << "the flash restarts at the curve's start";
    for (int i = 0; i < 25; ++i) scene.Step(0.02f); // half a pass of the fixed-step clock
    // 25 steps are 0.5 s, where the line stands at 0.5. The tolerance of 0.03 allows for one step
    // more or less, which shifts the alpha by 0.02.
    EXPECT_NEAR(images->alpha, 0.5f, 0.03f);
    for (int i = 0; i < 50; ++i) scene.Step(0.02f); // the curve loops
    EXPECT_NEAR(images->alpha, 0.5f, 0.03f);
    water->SetWaterLevel(0.2f);
    // The alpha keeps whatever value the flash had reached, so the test compares with that and not
    // with a fixed number.
    float frozen = images->alpha;
    for (int i = 0; i < 10; ++i) scene.Step(0.02f);
    EXPECT_FLOAT_EQ(images->alpha, frozen) << "no flashing once hidden";
}

} // namespace

namespace {

// Relative luminance as used for contrast ratios: each sRGB channel is made linear first, then
// weighted. The weights add up to 1, so white gives 1 and black 0.
double Luminance(engine::Color c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

engine::Color Over(engine::Color under, engine::Color top, float alpha) {
    return {under.r + (top.r - under.r) * alpha, under.g + (top.g - under.g) * alpha, under.b + (top.b - under.b) * alpha, 1.0f};
}

// The warning is read at a glance over the garden: its message keeps a contrast of 4.5:1 (the
// usual floor for body text) against its panel at every point of the flash, over a light sky and
// over a darker part of the scene.
TEST(LowWaterWarningLook, TheMessageStaysReadableThroughoutTheFlash) {
    engine::Scene scene;
    CareTest::AddSoil(scene);
    WaterManager* water = CareContent::BuildWaterManager(scene, CareTest::Content());
    water->SetWaterLevelVariable(CareTest::FreshLevel(0.5f));
    engine::SceneObject* canvas = scene.CreateObject("UICanvas");
    LowWaterIndicator* indicator = CareContent::BuildLowWaterIndicator(scene, CareTest::Content(), *water, canvas->transform());
    engine::SceneObject* flash = indicator->oImageGroup->gameObject();
    auto* panel = flash->GetComponent<engine::Image>();
    engine::Transform* message = flash->transform()->Find("Message");
    ASSERT_TRUE(panel && message);
    const engine::Color text = message->gameObject()->GetComponent<engine::Text>()->color;

    const engine::AnimationCurve& curve = indicator->flashCurve.curve;
    // Three opaque backgrounds, from white to a darker green-grey, stand for what may lie behind
    // the panel.
    for (engine::Color ground : {engine::Color(1, 1, 1, 1), engine::Color(0.6f, 0.75f, 0.68f, 1), engine::Color(0.4f, 0.45f, 0.4f, 1)})
        for (float t = 0.0f; t <= curve.length(); t += curve.length() / 48.0f) {
            const float alpha = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
            // The flash fades panel and message together, so its alpha multiplies both. The panel
            // is laid over the ground first and the text over that result, the order in which they
            // are seen.
            const engine::Color back = Over(ground, panel->color, alpha * panel->color.a);
            const engine::Color front = Over(back, text, alpha * text.a);
            const double lighter = std::max(Luminance(back), Luminance(front));
            const double darker = std::min(Luminance(back), Luminance(front));
            // Black on white would give 1.05 / 0.05 = 21. At a flash alpha of 0 both colours equal
            // the ground and the ratio is 1, so a curve that dips too low fails here however good
            // the colours are.
            EXPECT_GE((lighter + 0.05) / (darker + 0.05), 4.5) << "at " << t << " s of the flash over " << ground.r;
        }
    BonsaiGlobal::SetWaterLevelVariable(nullptr);
}

} // namespace
