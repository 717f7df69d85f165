// Two-float vector for screen positions and UI layout.
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// Plain value type with componentwise arithmetic; lengths come from Magnitude, and Normalized and
// MoveTowards check for a zero length before dividing by it.
struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared limit: (3, 4) gives 25, not 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A length of 1e-5 or less gives the zero vector, so callers can't count on a unit result.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Keeps the result from running past either end: t = 1.5 acts as 1.
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // The zero test protects the division below when maxDelta is negative; returning target
        // itself makes arrival exact, without overshoot.
        if (m == 0.0f || (maxDelta >= 0.0f && m <= maxDelta)) return target;
        // From (0, 0) towards (3, 4), maxDelta 2 gives (1.2, 1.6); -2 moves away, to (-1.2, -1.6).
        return current + d / m * maxDelta;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace engine
