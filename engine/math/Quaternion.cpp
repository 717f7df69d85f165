/*
 * Builds, combines and applies rotations held as quaternions, and converts them to and from Euler
 * angles in degrees. Euler and EulerAngles share one axis order and must be changed together.
 * LookRotation falls back on FromToRotation, which in turn uses AngleAxis for opposite directions.
 * RotateTowards measures with Angle and then steps with Slerp, which hands nearly equal rotations
 * to Lerp. The formulas assume unit quaternions, so most builders normalize their result or
 * produce unit length directly.
 */
#include "engine/math/Quaternion.h"

namespace engine {

float NormalizeAngle360(float deg) {
    constexpr float kTolerance = 1e-4f;
    float a = std::fmod(deg, 360.0f);
    // A tiny negative left by rounding becomes 0 instead of almost 360, while -90 becomes 270.
    if (a < 0.0f) a = a > -kTolerance ? 0.0f : a + 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    // Short form of q * v * conjugate(q) that needs two cross products; it is correct for unit
    // quaternions.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    // Too short to hold a direction, so this returns no rotation instead of dividing by nearly
    // zero.
    if (m < Mathf::Epsilon) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first, so a vector is turned about z, then x, then y.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix entries of R = Ry * Rx * Rz that isolate each angle.
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // m12 is minus the sine of the x angle. Rounding can push it slightly past 1, where asin would
    // return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    // Fails within roughly a quarter of a degree of x = 90 or -90. There the four entries used
    // below shrink towards zero with cos(x), and atan2 would return noise.
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold all yaw into y.
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        // With z taken as 0, m20 is -sin(y) and m00 is cos(y).
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    return {NormalizeAngle360(ax * Mathf::Rad2Deg), NormalizeAngle360(ay * Mathf::Rad2Deg),
            NormalizeAngle360(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is parallel to forward there is no sideways axis to derive, so the roll is left to
    // FromToRotation.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r = r.Normalized();
    // Rebuilt from f and r because the given up need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches pick a large component to divide by, so s stays well away from zero. Facing (0,
    // 0, -1) with up +y has trace -1 and m11 = 1, so s is 4 and the result is (0, 1, 0, 0), half a
    // turn about y.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        // Opposite directions have a zero cross product, so a perpendicular axis is chosen; if a
        // lies along x, up replaces right.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine halves the angle once normalized: at 90 degrees the parts are 1 and
    // 1, the sine and cosine of 45 degrees after scaling.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter way round.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return q.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    Quaternion bb = b;
    if (d < 0.0f) {
        d = -d;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // Close together, sin(th) nears zero and the division below loses precision, while a straight
    // blend is almost the same.
    if (d > 0.9995f) return Lerp(a, bb, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1.0f - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}
        .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Differences under roughly 0.16 degrees read as exactly 0, which is what lets RotateTowards
    // finish on its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. A negative maxDegrees is clamped to 0 in
    // Slerp, so the rotation stays put.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

} // namespace engine
