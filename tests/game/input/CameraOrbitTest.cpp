// Orbit of the camera rig: swipe directions, the pitch limits, inertia, locks and the dead time
// after two-finger gestures.
#include <algorithm>
#include <random>

#include "CameraRigFixture.h"

namespace Verdane::testing {
namespace {

using engine::KeyCode;
using engine::Vector2;

class CameraOrbitTest : public CameraRigTest {
protected:
    // Touches one finger down and waits out the dead time so the next moves turn the rig.
    void TouchAndSettle(Vector2 at) {
        input.TouchDown(1, at);
        Step();
    }
    void MoveTo(Vector2 at, float dt = 0.02f) {
        input.TouchMove(1, at);
        Step(dt);
    }
    // A fast upward-right flick, then the finger comes off.
    void Flick() {
        TouchAndSettle({500, 300});
        MoveTo({600, 500});
        MoveTo({700, 700});
        input.TouchUp(1, {700, 700});
        Step();
    }
};

TEST_F(CameraOrbitTest, LockTagsAreASetOfNonEmptyNames) {
    BuildPhone();
    cam().LockCamera("");
    EXPECT_FALSE(cam().CameraLocked());
    cam().LockCamera("Menu");
    cam().LockCamera("Menu");
    cam().LockCamera("InputMode");
    EXPECT_EQ(cam().l_iCameraLocks, (std::vector<std::string>{"Menu", "InputMode"}));
    cam().UnlockCamera("Watering"); // not held: nothing happens
    cam().UnlockCamera("");
    cam().UnlockCamera("Menu");
    EXPECT_TRUE(cam().CameraLocked());
    cam().UnlockCamera("InputMode");
    EXPECT_FALSE(cam().CameraLocked());
}

TEST_F(CameraOrbitTest, SwipeUpLowersPitchAndSwipeRightRaisesYaw) {
    BuildPhone();
    TouchAndSettle({400, 300});
    float pitch = Pitch(), yaw = Yaw();
    MoveTo({400, 340}); // 40 px up: pitch rate −2
    EXPECT_NEAR(AngleDiff(pitch, Pitch()), -2.0f, 1e-3f);
    EXPECT_NEAR(AngleDiff(yaw, Yaw()), 0.0f, 1e-3f);

    input.TouchUp(1, {400, 340});
    Steps(20); // coast out
    TouchAndSettle({400, 300});
    yaw = Yaw();
    MoveTo({450, 300}); // 50 px right: yaw rate +2
    EXPECT_NEAR(AngleDiff(yaw, Yaw()), 2.0f, 1e-3f);
}

// Whatever the swipe speed, frame time or input path, the pitch stays within −40..55.
TEST_F(CameraOrbitTest, PitchNeverLeavesLimits) {
    for (float dt : {0.02f, 1.0f / 30.0f, 0.05f, 0.25f}) {
        SCOPED_TRACE(dt);
        engine::Scene fresh{nullptr, &input};
        rig = BuildCameraRig(fresh, CameraRigLayout{}, engine::PlatformKind::Android);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> jump(-1500.0f, 1500.0f);
        Vector2 p{640, 360};
        float lowest = 0, highest = 0;
        fresh.Step(dt);
        input.TouchDown(1, p);
        for (int frame = 0; frame < 400; ++frame) {
            // Long runs in one direction drive the rig into each limit, with wild jumps between.
            float bias = (frame / 50) % 2 ? 900.0f : -900.0f;
            p = {p.x + jump(rng) * 0.1f, p.y + bias + jump(rng)};
            input.TouchMove(1, p);
            fresh.Step(dt);
            input.NewFrame();
            lowest = std::min(lowest, SignedPitch());
            highest = std::max(highest, SignedPitch());
            ASSERT_GE(SignedPitch(), -40.0f - 1e-3f) << "frame " << frame;
            ASSERT_LE(SignedPitch(), 55.0f + 1e-3f) << "frame " << frame;
        }
        EXPECT_NEAR(lowest, -40.0f, 1e-3f);
        EXPECT_NEAR(highest, 55.0f, 1e-3f);
        input.TouchUp(1, p);
        input.NewFrame();
        input.NewFrame();
    }
}

TEST_F(CameraOrbitTest, KeyboardPitchStopsAtTheLimits) {
    BuildDesktop();
    input.SetKey(KeyCode::W, true);
    Steps(3000);
    EXPECT_NEAR(SignedPitch(), 55.0f, 1e-3f);
    input.SetKey(KeyCode::W, false);
    input.SetKey(KeyCode::S, true);
    Steps(6000);
    EXPECT_NEAR(SignedPitch(), -40.0f, 1e-3f);
}

TEST_F(CameraOrbitTest, FlickCoastsAtMostFiveDegreesAndDecaysByFortyPerSecond) {
    BuildPhone();
    Flick();
    // The flick reached 7.2° per step; the lift step capped it to 5 and decayed it to 4.2. Each
    // coasting step turns at most 5°, and the rate falls by 40 × 0.02 = 0.8 per step without
    // changing sign.
    EXPECT_NEAR(cam().velocity.y, 4.2f, 1e-4f);
    float prevRate = 5.0f;
    int coasting = 0;
    for (; coasting < 20; ++coasting) {
        float yaw = Yaw();
        Step();
        float turned = AngleDiff(yaw, Yaw());
        ASSERT_LE(turned, 5.0f + 1e-4f);
        ASSERT_GE(turned, 0.0f);
        if (coasting > 0) {
            EXPECT_NEAR(prevRate - turned, turned > 0 ? 0.8f : prevRate, 1e-3f);
        }
        prevRate = turned;
        if (turned == 0.0f) break;
    }
    EXPECT_EQ(coasting, 5); // 3.4, 2.6, 1.8, 1.0, 0.2, then rest
    EXPECT_EQ(cam().velocity.y, 0.0f);
}

TEST_F(CameraOrbitTest, DecayFollowsTheFixedStepNotTheFrameRate) {
    BuildPhone();
    Flick();
    // Three frames of 1/30 s hold five fixed steps: the rate has fallen by 5 × 0.8.
    float rate = std::min(cam().velocity.y, 5.0f);
    Steps(3, 0.1f / 3.0f);
    EXPECT_NEAR(cam().velocity.y, rate - 5 * 0.8f, 1e-3f);
}

TEST_F(CameraOrbitTest, NewTouchStopsTheSpinAtOnce) {
    BuildPhone();
    Flick();
    Step();
    ASSERT_GT(cam().velocity.y, 0.0f);
    float yaw = Yaw();
    input.TouchDown(1, {100, 100});
    Step();
    EXPECT_EQ(cam().velocity, engine::Vector3::zero());
    EXPECT_NEAR(AngleDiff(yaw, Yaw()), 0.0f, 1e-4f);
}

TEST_F(CameraOrbitTest, LocksFreezeTheVelocityAndTheOrbit) {
    for (const char* tag : {"InputMode", "SelectedObject", "Watering", "DirectionArrow", "Menu"}) {
        SCOPED_TRACE(tag);
        engine::Scene fresh{nullptr, &input};
        rig = BuildCameraRig(fresh, CameraRigLayout{}, engine::PlatformKind::Android);
        auto step = [&](int n = 1) {
            for (int i = 0; i < n; ++i) {
                fresh.Step(0.02f);
                input.NewFrame();
            }
        };
        step(6);
        input.TouchDown(1, {500, 300});
        step();
        input.TouchMove(1, {650, 300});
        step();
        input.TouchUp(1, {650, 300});
        step();
        engine::Vector3 kept = cam().velocity;
        ASSERT_GT(kept.y, 1.0f);

        cam().LockCamera(tag);
        engine::Vector3 euler = PivotEuler();
        input.TouchDown(1, {300, 300}); // a locked swipe neither turns nor resets anything
        for (int i = 0; i < 10; ++i) {
            input.TouchMove(1, {300.0f + 40.0f * i, 300.0f - 30.0f * i});
            step();
        }
        input.TouchUp(1, {700, 0});
        step(2);
        EXPECT_EQ(cam().velocity, kept);
        EXPECT_EQ(PivotEuler(), euler);

        cam().UnlockCamera(tag);
        float yaw = Yaw();
        step(); // the kept rate resumes, decayed by one step
        EXPECT_NEAR(AngleDiff(yaw, Yaw()), std::min(kept.y, 5.0f) - 0.8f, 1e-3f);
        input.NewFrame();
    }
}

TEST_F(CameraOrbitTest, PressedSwipeGuardStopsThePhonePathIncludingDecay) {
    BuildPhone();
    Flick();
    engine::SceneObject* slider = scene.CreateObject("Slider");
    cam().UILock(slider);
    cam().UILock(slider);
    engine::Vector3 kept = cam().velocity;
    float yaw = Yaw();
    input.TouchDown(1, {100, 100});
    input.TouchMove(1, {300, 100});
    Steps(5);
    EXPECT_EQ(cam().velocity, kept);
    EXPECT_EQ(Yaw(), yaw);
    cam().UIUnlock(slider); // one of two presses released: still suspended
    Step();
    EXPECT_EQ(Yaw(), yaw);

    // An element destroyed while pressed cannot hold the swipe forever.
    scene.Destroy(slider);
    Step();
    input.TouchUp(1, {300, 100});
    Steps(2);
    EXPECT_FALSE(cam().SwipeSuspended());
}

class PinchDeadTimeTest : public CameraOrbitTest {
protected:
    // Finger 1 swipes, finger 2 joins for a pinch (finger 1 moves on meanwhile), then finger 2
    // lifts while finger 1 stays down.
    void PinchThenLift() {
        TouchAndSettle({600, 300});
        MoveTo({620, 300});
        input.TouchDown(2, {700, 300});
        Step();
        for (int i = 1; i <= 5; ++i) {
            input.TouchMove(1, {620.0f - 10 * i, 300});
            input.TouchMove(2, {700.0f + 10 * i, 300});
            Step();
        }
        input.TouchUp(2, {750, 300});
        Step(); // the lifted finger still shows as ended this frame
    }
};

TEST_F(PinchDeadTimeTest, RemainingFingerTurnsNothingForATenthOfASecond) {
    BuildPhone();
    PinchThenLift();
    Steps(20); // let the swipe before the pinch coast out
    input.TouchUp(1, {570, 300});
    Steps(2);
    // Again, this time moving the remaining finger 20 px right every step after the lift.
    PinchThenLift();
    cam().velocity = {};
    float yaw = Yaw();
    int still = 0;
    for (; still < 20; ++still) {
        input.TouchMove(1, {570.0f + 20 * (still + 1), 300});
        Step();
        if (AngleDiff(yaw, Yaw()) != 0.0f) break;
    }
    // Five steps bring the dead time to 0.1, which is not past it; the sixth only takes the
    // finger's position as the swipe's start; the seventh turns.
    EXPECT_EQ(still, 6);
    EXPECT_GE(0.02f * still, cam().fMultiTouchInputDeadZone);
    // By this step's 20 px only: nothing of where the finger was before or during the pinch.
    EXPECT_NEAR(AngleDiff(yaw, Yaw()), 0.8f, 1e-3f);
}

TEST_F(PinchDeadTimeTest, LockedPinchLeavesZoomAndDeadTimeAlone) {
    // A locked pinch leaves the dead time alone (the zoom does not run), so a finger left
    // afterwards swipes as soon as the lock goes.
    BuildPhone();
    cam().LockCamera("InputMode");
    PinchThenLift();
    EXPECT_GT(cam().fMultiTouchInputDeadTimer, 0.1f);
    EXPECT_EQ(zoom().GetCurrentZoom(), -10.0f);
}

TEST_F(CameraOrbitTest, ComputerOrbitsOnlyWhileAKeyIsHeld) {
    BuildDesktop();
    float pitch = Pitch(), yaw = Yaw();
    input.SetKey(KeyCode::W, true);
    Steps(10);
    // Below a rate of 1 the computer drag zeroes the rate every step: a steady 0.04° per step.
    EXPECT_NEAR(AngleDiff(pitch, Pitch()), 10 * 0.04f, 1e-3f);
    input.SetKey(KeyCode::W, false);
    input.SetKey(KeyCode::D, true);
    Steps(5);
    EXPECT_NEAR(AngleDiff(yaw, Yaw()), -5 * 0.04f, 1e-3f);
    input.SetKey(KeyCode::D, false);
    float still = Yaw();
    Steps(5);
    EXPECT_EQ(Yaw(), still);

    // Touches do nothing on a computer.
    input.TouchDown(1, {100, 100});
    Step();
    input.TouchMove(1, {400, 400});
    Step();
    EXPECT_EQ(Yaw(), still);
}

TEST_F(CameraOrbitTest, ComputerDragTakesHighRatesDownBySteps) {
    BuildDesktop();
    cam().drag = 0.5f;
    cam().velocity = {0, 3.0f, 0};
    input.SetKey(KeyCode::A, true); // adds 0.04 and turns by the rate
    float yaw = Yaw();
    Step();
    EXPECT_NEAR(AngleDiff(yaw, Yaw()), 3.0f - 0.5f + 0.04f, 1e-3f);
    input.SetKey(KeyCode::A, false);
    Steps(3); // 2.54 → 2.04 → 1.54 → 1.04, no turning without a key
    EXPECT_NEAR(cam().velocity.y, 1.04f, 1e-3f);
    Step();
    EXPECT_NEAR(cam().velocity.y, 0.54f, 1e-3f);
    Step();
    EXPECT_EQ(cam().velocity.y, 0.0f);
}

} // namespace
} // namespace Verdane::testing
