/*
 * Checks keyframe curves by sampling them against values worked out by hand. Curves come from
 * explicit keys, written as time, value, in tangent and out tangent, or from the Linear and
 * EaseInOut helpers, and Evaluate then reads them inside, on and beyond their keys. The last test
 * edits a curve instead and follows the indices that AddKey and MoveKey return. Each test builds
 * its own curves, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/curves/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, HermiteMatchesHandComputedValues) {
    // k0 = (0, 0, out 2), k1 = (2, 1, in -1): dt = 2, m0 = 4, m1 = -2,
    // a = 0 + 4 - 2 - 2 = 0, b = 0 - 8 + 3 + 2 = -3, value = (-3s + 4)s.
    AnimationCurve c({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.25f);  // s = 0.5
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.8125f); // s = 0.25: (-0.75 + 4) * 0.25
}

TEST(AnimationCurve, StraightLineAndEaseKeys) {
    AnimationCurve line({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;
        // Flat tangents at both ends reduce the cubic to 3t^2 - 2t^3; at t = 0.25 that is 0.1875 -
        // 0.03125 = 0.15625.
        EXPECT_NEAR(ease.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    }
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1).keys()[0].outTangent, 1.0f);
    // The slope is (20 - 10) / (4 - 2) = 5 per unit of time, so t = 2.5 reads 10 + 0.5 * 5 = 12.5.
    // This catches tangents that were not divided by the time span.
    AnimationCurve scaled = AnimationCurve::Linear(2, 10, 4, 20);
    EXPECT_FLOAT_EQ(scaled.Evaluate(3.0f), 15.0f);
    EXPECT_FLOAT_EQ(scaled.Evaluate(2.5f), 12.5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheStartValue) {
    AnimationCurve out({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0), Keyframe(2, 7, 0, 0)});
    EXPECT_FLOAT_EQ(out.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(out.Evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(out.Evaluate(1.0f), 5.0f); // the key itself still reads its value
    EXPECT_GT(out.Evaluate(1.5f), 5.0f);        // the next segment is smooth again

    // One infinite tangent on either side of a segment is enough to make it a step, and its sign
    // does not matter: here only the right key's in tangent is infinite.
    AnimationCurve in({Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0)});
    EXPECT_FLOAT_EQ(in.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, DegenerateKeyCounts) {
    AnimationCurve none;
    EXPECT_EQ(none.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(none.Evaluate(3.0f), 0.0f);
    // A single key spans no time, so looping has no period to wrap by; the key's value is read at
    // every time, whatever its tangents.
    AnimationCurve one({Keyframe(0.5f, 4.0f, 9, 9)});
    one.postWrapMode = WrapMode::Loop;
    for (float t : {-100.0f, 0.0f, 0.5f, 7.0f}) EXPECT_EQ(one.Evaluate(t), 4.0f);
    // Start and end share one time, and the start value wins.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).Evaluate(5.0f), 2.0f);
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    // NaN compares false with everything, so it needs a defined answer: it reads 0 here, which is
    // also the first key's value. Infinity clamps to the last key.
    EXPECT_EQ(c.Evaluate(std::nanf("")), 0.0f);
    EXPECT_EQ(c.Evaluate(kInf), 1.0f);
}

// The pre mode applies to times before the first key and the post mode to times after the last,
// each independent of the other.
struct WrapCase {
    WrapMode pre, post;
    float t, expected;
};

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    // Line from (1, 10) to (3, 30): value = 10 t, L = 2.
    const WrapCase cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, 0.0f, 10.0f},    {WrapMode::Clamp, WrapMode::Clamp, 9.0f, 30.0f},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 15.0f},      {WrapMode::Loop, WrapMode::Loop, 5.0f, 10.0f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 25.0f},      {WrapMode::Loop, WrapMode::Loop, -2.5f, 15.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 25.0f}, {WrapMode::PingPong, WrapMode::PingPong, 5.0f, 10.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 15.0f}, {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 15.0f},
        {WrapMode::PingPong, WrapMode::PingPong, -1.5f, 25.0f}, {WrapMode::Clamp, WrapMode::Loop, 0.0f, 10.0f},
        {WrapMode::Loop, WrapMode::Clamp, 4.0f, 30.0f},     {WrapMode::PingPong, WrapMode::Loop, 4.0f, 20.0f},
    };
    // Loop at 3.5 is 2.5 past the start, 0.5 after removing L, so it reads t = 1.5 and gives 15.
    // Loop at -2.5 is -3.5 from the start and needs a remainder that is not negative, again 0.5.
    // PingPong at 3.5 runs back 0.5 from the end to t = 2.5 and gives 25. A loop landing exactly
    // on a period, as at 5, reads the start value and not the end.
    for (const WrapCase& w : cases) {
        AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 30);
        c.preWrapMode = w.pre;
        c.postWrapMode = w.post;
        EXPECT_NEAR(c.Evaluate(w.t), w.expected, 1e-4f)
            << "t=" << w.t << " pre=" << int(w.pre) << " post=" << int(w.post);
    }
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
    AnimationCurve c;
    // AddKey returns the index where the key lands in time order, or -1 when it refuses a time
    // already taken or one that is not finite.
    EXPECT_EQ(c.AddKey(1.0f, 1.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 3.0f), 1);
    EXPECT_EQ(c.AddKey(0.5f, 9.0f), -1);
    EXPECT_EQ(c.AddKey(kInf, 9.0f), -1);
    ASSERT_EQ(c.length(), 3u);
    EXPECT_EQ(c.firstTime(), 0.0f);
    EXPECT_EQ(c.lastTime(), 1.0f);
    // Still 3 and not 9: the refused key did not overwrite the one in place.
    EXPECT_EQ(c.Evaluate(0.5f), 3.0f);

    // Moving 0.5 to 2 puts the key behind the one at 1, so it changes index from 1 to 2. Code
    // holding a key index must take the returned one.
    EXPECT_EQ(c.MoveKey(1, Keyframe(2.0f, 4.0f)), 2);
    EXPECT_EQ(c.lastTime(), 2.0f);
    EXPECT_EQ(c.MoveKey(0, Keyframe(1.0f, 0.0f)), -1); // collides: the curve is unchanged
    EXPECT_EQ(c.keys()[0], Keyframe(0.0f, 0.0f));
    c.RemoveKey(0);
    EXPECT_EQ(c.firstTime(), 1.0f);
    // An index past the end is ignored, and both keys remain.
    c.RemoveKey(7);
    EXPECT_EQ(c.length(), 2u);
}
