// Scalar helpers with the exact semantics the game's rules are written against.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::epsilon();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// A NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works with a above b too: (10, 0, 2.5) gives 0.75. Equal ends give 0 instead of dividing by
// zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Zero counts as positive, so the result is not 0 for a zero input.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Ties go to the even integer (2.5 -> 2, 3.5 -> 4), as "nearest integer" means everywhere in the game.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Rounds down for negatives too: -1.5 gives -2, where a plain cast would give -1.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

inline bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 near 1000, and has a floor of about 1e-6 so
    // that numbers near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    float d = target - current;
    // Returning target itself avoids overshoot and rounding: from 9 to 10 with a step of 3 gives
    // exactly 10. A negative maxDelta moves away from the target.
    if (d == 0.0f || (maxDelta >= 0.0f && std::fabs(d) <= maxDelta)) return target;
    return current + (d > 0.0f ? 1.0f : -1.0f) * maxDelta;
}

inline float Repeat(float t, float length) {
    // floor makes negatives wrap upwards: -1 with length 360 gives 359, where fmod would give -1.
    // The clamp catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

inline float PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    // Folds the second half of the cycle back: with length 3, t = 4 gives 3 - 1 = 2.
    return length - std::fabs(r - length);
}

// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the difference 340 becomes -20. Exactly half a turn stays +180.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Critically damped spring towards target; velocity is carried between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
    float st = std::max(0.0001f, smoothTime);
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * st;
    change = Clamp(change, -maxChange, maxChange);
    // Once change is limited by maxSpeed, the spring aims at this nearer point; original keeps the
    // real target for the overshoot test.
    target = current - change;
    float tmp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * tmp) * e;
    float out = target + (change + tmp) * e;
    // True when the step has reached or passed the real target; it then stops there, and velocity
    // is cleared so that the next call does not carry on past it.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = 0.0f;
    }
    return out;
}

} // namespace engine::Mathf
