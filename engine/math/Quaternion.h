// Unit quaternion rotations. Euler angles are degrees applied about z, then x, then y.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    Quaternion Normalized() const;
    Quaternion Inverse() const { return Quaternion{-x, -y, -z, w}; } // unit quaternions only

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Angles read back normalised to [0, 360).
    Vector3 EulerAngles() const;
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
};

// Wraps an angle into [0, 360); values within a hair of 0 below it read as 0.
float NormalizeAngle360(float deg);

} // namespace engine
