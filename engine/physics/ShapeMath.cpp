/*
 * Stateless geometry used by the colliders. The ray functions return whether there is a hit and
 * write distances through references, which are meaningful only after true. The sphere functions
 * need a unit direction, while RayBox measures in multiples of whatever direction it is given.
 */
#include "engine/physics/ShapeMath.h"

#include <cmath>
#include <limits>

namespace engine::shape {

namespace {

// Quadratic terms in double: tangent rays are decided by a discriminant of exactly zero, which
// float round-off would turn either way.
struct SphereTerms {
    double b, c, disc;
};

// Solves t² + 2bt + c = 0, where b is half the usual linear term, so the roots are -b ±
// sqrt(disc). A negative c means the origin is inside.
SphereTerms Terms(Vector3 origin, Vector3 dir, Vector3 center, float radius) {
    double mx = double(origin.x) - center.x, my = double(origin.y) - center.y, mz = double(origin.z) - center.z;
    double b = mx * dir.x + my * dir.y + mz * dir.z;
    double c = mx * mx + my * my + mz * mz - double(radius) * radius;
    return {b, c, b * b - c};
}

} // namespace

bool RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float& t) {
    SphereTerms s = Terms(origin, dir, center, radius);
    if (s.c < 0.0) return false;             // starts inside
    if (s.b > 0.0 || s.disc < 0.0) return false; // pointing away, or missing
    // The nearer root is the entry: from z = -5 towards a unit sphere at the origin, b = -5, c =
    // 24 and disc = 1, giving t = 4.
    t = static_cast<float>(-s.b - std::sqrt(s.disc));
    if (t < 0.0f) t = 0.0f;
    return true;
}

bool RaySphereExit(Vector3 origin, Vector3 dir, Vector3 center, float radius, float& t) {
    SphereTerms s = Terms(origin, dir, center, radius);
    if (s.c >= 0.0) return false;
    t = static_cast<float>(-s.b + std::sqrt(s.disc));
    return true;
}

bool RayBox(Vector3 origin, Vector3 dir, Vector3 mn, Vector3 mx, float& tEnter, float& tExit, int& enterAxis) {
    float lo = -std::numeric_limits<float>::infinity();
    float hi = std::numeric_limits<float>::infinity();
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float o = origin[i], d = dir[i];
        // Dividing by zero here would give NaN for an origin lying on a face.
        if (d == 0.0f) {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        // The strict comparison leaves enterAxis on the lowest axis when several faces are entered
        // together, as at a corner.
        if (t1 > lo) {
            lo = t1;
            enterAxis = i;
        }
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    // A box wholly behind the origin also gets here, with both distances negative, so callers must
    // check the range.
    tEnter = lo;
    tExit = hi;
    return true;
}

// Ericson, Real-Time Collision Detection, 5.1.5: by Voronoi region of the triangle.
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // vc <= 0 puts p beyond edge ab. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-1,0),
    // d1 = 4 and d3 = -12, so the factor is 0.25 and the answer (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 ClosestPointOnBox(Vector3 p, Vector3 center, const Vector3 (&halfAxes)[3]) {
    Vector3 q = center, d = p - center;
    for (const Vector3& axis : halfAxes) {
        float len = axis.Magnitude();
        // Skipping a flat axis avoids dividing by zero and keeps the result in the box's plane.
        if (len <= 0.0f) continue;
        Vector3 u = axis / len;
        q += u * Mathf::Clamp(Vector3::Dot(d, u), -len, len);
    }
    return q;
}

Vector3 ExtentsOfAxes(const Vector3 (&halfAxes)[3]) {
    Vector3 e;
    for (const Vector3& a : halfAxes) e += Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
    return e;
}

// Reading w2l by columns applies its transpose, which keeps normals perpendicular under uneven
// scale: with x doubled, (1,1,0) becomes (0.5,1,0) before normalising.
Vector3 NormalToWorld(const Matrix4x4& w2l, Vector3 n) {
    Vector3 out(w2l(0, 0) * n.x + w2l(1, 0) * n.y + w2l(2, 0) * n.z,
                w2l(0, 1) * n.x + w2l(1, 1) * n.y + w2l(2, 1) * n.z,
                w2l(0, 2) * n.x + w2l(1, 2) * n.y + w2l(2, 2) * n.z);
    return out.Normalized();
}

float LinearDeterminant(const Matrix4x4& m) {
    float d = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
              m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    // Dropping the sign lets a mirrored transform pass the Degenerate test.
    return std::fabs(d);
}

} // namespace engine::shape
