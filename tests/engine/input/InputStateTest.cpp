/*
 * Drives an InputState by hand and checks what its queries report, with NewFrame marking each
 * frame boundary. Setters and touch calls act on the current frame, while NewFrame drops button
 * and key edges, zeroes the wheel and moves touches on to their next phase. Held buttons, held
 * keys and the mouse position survive that boundary.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

using namespace engine;

TEST(InputState, MouseButtonEdgesLastOneFrame) {
    InputState in;
    in.NewFrame();
    in.SetMousePosition({10, 20});
    in.SetMouseButton(0, true);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.NewFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.SetMouseButton(0, false);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.NewFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition().y, 20);
}

TEST(InputState, WheelAndKeysResetEachFrame) {
    InputState in;
    // Wheel steps add up within a frame: -1 and -0.5 read as -1.5.
    in.AddWheel(-1);
    in.AddWheel(-0.5f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), -1.5f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
    in.SetKey(KeyCodeFromName("F"), true);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::F));
    in.NewFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FALSE(in.GetKeyDown(KeyCode::F));
    EXPECT_TRUE(in.GetKey(KeyCode::F));
    // Names match in either case ("F" above, "f5" here), a digit maps to its Alpha key, and an
    // unknown name gives None.
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("f5"), KeyCode::F5);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeFromName("nonsense"), KeyCode::None);
}

TEST(InputState, TouchPhasesFollowFrames) {
    InputState in;
    in.NewFrame();
    in.TouchDown(77, {100, 100});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.TouchMove(77, {105, 100}); // moving in the frame it began keeps Began
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.NewFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.TouchMove(77, {110, 104});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from (105, 100), where the last frame left the finger, not from where it went
    // down: 110 - 105 = 5 and 104 - 100 = 4.
    EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, 5);
    EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.y, 4);
    in.NewFrame();
    in.TouchUp(77, {110, 104});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.NewFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TapWithinOneFrameShowsBeganThenEnded) {
    InputState in;
    in.NewFrame();
    in.TouchDown(5, {50, 60});
    // The release is held back until the next NewFrame. Code that polls once a frame would
    // otherwise never see this touch begin.
    in.TouchUp(5, {50, 60});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0)); // the first finger drives the mouse
    in.NewFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.NewFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, FingerIdsTakeTheSmallestFreeNumber) {
    InputState in;
    in.NewFrame();
    in.TouchDown(1000, {0, 0});
    in.TouchDown(2000, {10, 0});
    in.NewFrame();
    in.TouchUp(1000, {0, 0});
    in.NewFrame(); // finger 0 removed
    in.TouchDown(3000, {20, 0});
    ASSERT_EQ(in.touchCount(), 2);
    // The new touch joins the end of the list but reuses the freed id 0, so a touch's index and
    // its fingerId can differ.
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    EXPECT_EQ(in.GetTouch(1).fingerId, 0);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
}
