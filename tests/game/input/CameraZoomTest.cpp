// Pinch and wheel zoom, its limits and locks, the eased return, and the background sphere that
// grows with the zoom.
#include <random>

#include "engine/physics/SphereCollider.h"

#include "CameraRigFixture.h"
#include "input/BackPlaneZoomScaler.h"

namespace Verdane::testing {
namespace {

using engine::Vector2;

// Zoom is a negative distance: -5 is the nearest, -15 the farthest, and the tests start from -10.
class CameraZoomTest : public CameraRigTest {
protected:
    // Two fingers from `gap` pixels apart to `gap + spread`, over one frame.
    void Pinch(float gap, float spread) {
        // The first frame only sets the starting distance. Each finger then moves by half the
        // spread: with a gap of 200 and a spread of 4, from 540 and 740 to 538 and 742.
        input.TouchDown(1, {640 - gap / 2, 360});
        input.TouchDown(2, {640 + gap / 2, 360});
        Step();
        Vector2 a{640 - (gap + spread) / 2, 360}, b{640 + (gap + spread) / 2, 360};
        input.TouchMove(1, a);
        input.TouchMove(2, b);
        Step();
        input.TouchUp(1, a);
        input.TouchUp(2, b);
        // One frame reads the release and another passes without touches, so that a following
        // pinch starts afresh.
        Step();
        Step();
    }
};

// The second pinch builds on the first: -10 + 4 * 0.5 = -8, then -8 - 6 * 0.5 = -11.
TEST_F(CameraZoomTest, PinchMovesByHalfAUnitPerPixelOfDistance) {
    BuildPhone();
    Pinch(200, 4); // spreading 4 px: 2 units nearer
    EXPECT_NEAR(zoom().GetCurrentZoom(), -8.0f, 1e-4f);
    Pinch(200, -6); // closing 6 px: 3 units farther
    EXPECT_NEAR(zoom().GetCurrentZoom(), -11.0f, 1e-4f);
    EXPECT_EQ(rig.zoomObject->transform()->localPosition().x, 0.0f);
}

TEST_F(CameraZoomTest, PinchBelowThresholdDoesNothing) {
    BuildPhone();
    struct Case {
        float spread;
        bool zooms;
    };
    // The threshold lies between 0.25 and 0.4 px and holds in both directions. Each case compares
    // with the zoom just before it, since the passing ones move it.
    for (Case c : {Case{0.25f, false}, Case{-0.25f, false}, Case{0.4f, true}, Case{-0.4f, true}}) {
        SCOPED_TRACE(c.spread);
        float before = zoom().GetCurrentZoom();
        Pinch(300, c.spread);
        EXPECT_EQ(zoom().GetCurrentZoom() != before, c.zooms);
    }
}

TEST_F(CameraZoomTest, ZoomNeverLeavesItsRange) {
    BuildDesktop(); // both pinch and wheel
    // A fixed seed keeps the sequence repeatable. Moves of up to 400 px are far larger than the
    // ten-unit range, so the limits are hit often.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> move(-400.0f, 400.0f), wheel(-30.0f, 30.0f);
    float nearest = -10, farthest = -10;
    for (int round = 0; round < 60; ++round) {
        input.TouchDown(1, {600, 360});
        input.TouchDown(2, {700, 360});
        Step();
        Vector2 a, b;
        for (int i = 0; i < 5; ++i) {
            a = {600 + move(rng), 360 + move(rng)};
            b = {700 + move(rng), 360 + move(rng)};
            input.TouchMove(1, a);
            input.TouchMove(2, b);
            input.AddWheel(wheel(rng));
            Step(1.0f / 30.0f);
            float z = zoom().GetCurrentZoom();
            ASSERT_GE(z, -15.0f);
            ASSERT_LE(z, -5.0f);
            // Nearer means a larger value here, hence max for nearest and min for farthest.
            nearest = std::max(nearest, z);
            farthest = std::min(farthest, z);
        }
        input.TouchUp(1, a);
        input.TouchUp(2, b);
        Steps(2);
    }
    // Both ends must actually have been reached, otherwise the range checks above would prove
    // little.
    EXPECT_EQ(nearest, -5.0f);
    EXPECT_EQ(farthest, -15.0f);
}

TEST_F(CameraZoomTest, InputModeLockBlocksPinchButNotWheel) {
    BuildDesktop();
    cam().LockCamera("InputMode");
    // Unlocked, these 10 px would bring the zoom 5 units nearer, to -5.
    Pinch(200, 10);
    EXPECT_EQ(zoom().GetCurrentZoom(), -10.0f);
    input.AddWheel(2.0f); // one unit nearer
    Step();
    EXPECT_NEAR(zoom().GetCurrentZoom(), -9.0f, 1e-5f);
    EXPECT_TRUE(zoom().DirtyZoom());
    Step();
    EXPECT_FALSE(zoom().DirtyZoom()); // only the frame of the change
}

TEST_F(CameraZoomTest, PhoneIgnoresTheWheel) {
    BuildPhone();
    input.AddWheel(4.0f);
    Step();
    EXPECT_EQ(zoom().GetCurrentZoom(), -10.0f);
}

TEST_F(CameraZoomTest, PinchResetsTheOrbitDeadTime) {
    BuildPhone();
    input.TouchDown(1, {600, 360});
    input.TouchDown(2, {700, 360});
    Step();
    // Two resting fingers are enough; they need not have moved to put the timer at 0.
    EXPECT_EQ(cam().fMultiTouchInputDeadTimer, 0.0f);
}

TEST_F(CameraZoomTest, ReturnEasesBackOverTheGivenTimeOnlyWhileLocked) {
    BuildDesktop();
    zoom().oZoomReturn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Twelve wheel steps are worth 6 units, which would give -4, so the zoom stops at -5.
    input.AddWheel(12.0f); // past the nearest limit
    Step();
    ASSERT_EQ(zoom().GetCurrentZoom(), -5.0f);

    zoom().ReturnToDefault(0.5f);
    // This quarter second does not count towards the return, which resumes in full once the camera
    // is locked.
    Steps(5, 0.05f); // unlocked: suspended
    EXPECT_EQ(zoom().GetCurrentZoom(), -5.0f);

    cam().LockCamera("Menu");
    // 5 * 0.05 s is half of the 0.5 s, and with a linear curve that is half the way from -5 to
    // -10.
    Steps(5, 0.05f); // half of the time
    EXPECT_NEAR(zoom().GetCurrentZoom(), -7.5f, 1e-4f);
    EXPECT_TRUE(zoom().DirtyZoom());
    cam().UnlockCamera("Menu");
    Steps(3, 0.05f);
    EXPECT_NEAR(zoom().GetCurrentZoom(), -7.5f, 1e-4f);
    cam().LockCamera("Menu");
    // Five frames would finish the remaining 0.25 s; the sixth allows for rounding in the timer.
    Steps(6, 0.05f);
    EXPECT_NEAR(zoom().GetCurrentZoom(), -10.0f, 1e-4f);
    EXPECT_LE(zoom().fReturnToDefaultTimer, 0.0f);
}

TEST_F(CameraZoomTest, BackSphereGrowsWithTheZoomOnlyWhenItChanges) {
    BuildDesktop();
    engine::SceneObject* sphere = scene.CreateObject("BackSphere");
    auto* col = sphere->AddComponent<engine::SphereCollider>();
    col->radius = 50.0f;
    sphere->AddComponent<BackPlaneZoomScaler>();
    Step();
    EXPECT_EQ(col->radius, 50.0f); // nothing changed yet
    // Three units farther, from -10 to -13. The distance of 13 adds 0.013 to the starting radius
    // of 50.
    input.AddWheel(-6.0f); // to −13
    Step();
    EXPECT_NEAR(col->radius, 50.013f, 1e-5f);
    col->radius = 1.0f; // only a zoom change rewrites it
    Step();
    EXPECT_EQ(col->radius, 1.0f);
}

} // namespace
} // namespace Verdane::testing
