// Three-float world vector. +y is up, +x right, +z forward.
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// Value-type arithmetic and geometric helpers over three floats. Operations return new vectors,
// except the compound assignments, Normalize and the non-const index, which write to the object
// itself. Lengths too small to give a direction are caught in Normalized, Project and Angle, which
// return zero instead of dividing. SmoothDamp is the one helper with state between calls, and that
// state lives in the caller's velocity variable.
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    // Index 0 is x, 1 is y and any other value selects z. The reference lets callers write a
    // component picked at run time, as BoxCollider does for its hit normal.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Skips the square root, which is enough for comparing lengths or testing for zero.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        // A length of 1e-5 or less gives the zero vector, so callers can compare the result with
        // Vector3{} to detect a missing direction. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        return m > 1e-5f ? *this / m : Vector3{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Right cross up gives forward: (1,0,0) x (0,1,0) = (0,0,1). Swapping the operands flips the
    // sign, and parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    // Dividing by the squared length means onNormal need not be unit: v = (3,4,0) on (2,0,0) gives
    // 6 / 4 = 1.5, hence (3,0,0). A near-zero onNormal gives zero, which makes ProjectOnPlane
    // return v unchanged.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = onNormal.SqrMagnitude();
        return sq < Mathf::Epsilon ? Vector3{} : onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to) {
        // One root of the product of squared lengths equals the product of the two lengths.
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The zero test protects the division below. A step that reaches the target returns it
        // exactly, so there is no overshoot: from 0 towards x = 10, a maxDelta of 4 gives 4 and 12
        // gives 10. A negative maxDelta skips the snap and moves away from the target.
        if (m == 0.0f || (maxDelta >= 0.0f && m <= maxDelta)) return target;
        return current + d / m * maxDelta;
    }
    // Right-hand rotation of v about the unit axis k by angleDeg degrees (Rodrigues).
    static Vector3 RotateAroundAxis(Vector3 v, Vector3 k, float angleDeg) {
        // k must already be unit length, as it is not normalised here. Turning forward by 90
        // degrees about up leaves only the cross term, which is right.
        float th = angleDeg * Mathf::Deg2Rad;
        float c = std::cos(th), s = std::sin(th);
        return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1.0f - c));
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Mathf::Infinity);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Eases current towards target like a damped spring. The caller must keep velocity between calls,
// since it is read and rewritten here. A deltaTime of 0 makes e equal 1 and leaves position and
// velocity as they were, up to rounding.
inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                   float deltaTime, float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    float st = std::max(0.0001f, smoothTime);
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 original = target;
    float maxChange = maxSpeed * st;
    float sq = change.SqrMagnitude();
    // Limits how far ahead the spring can pull: maxSpeed 10 with smoothTime 0.5 allows 5 units.
    // With the default infinite maxSpeed the test fails for finite distances.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    // The spring aims at this possibly nearer point; original keeps the real target for the
    // overshoot test.
    target = current - change;
    Vector3 tmp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - tmp * omega) * e;
    Vector3 out = target + (change + tmp) * e;
    // Positive once out lies beyond the real target as seen from current: going from 0 to 10, an
    // out of 10.2 gives 10 * 0.2 > 0. The result then snaps to the target and the velocity is
    // cleared, so the next call does not carry on past it.
    if (Dot(original - current, out - original) > 0.0f) {
        out = original;
        velocity = Vector3{};
    }
    return out;
}

} // namespace engine
