/*
 * Evaluates a chain of cubic Bézier segments that share their joints, so n segments take 3n + 1
 * points. Segment turns t into a first point and a local fraction, from which GetPoint and
 * GetDirection compute before moving the result to world space. GetSpeed and GetAnimState look up
 * the entry of the segment's first point instead and do not interpolate.
 */
#include "ambience/BezierSpline.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace Verdane {

using engine::Vector3;

namespace {

Vector3 CubicPoint(const Vector3* p, float t) {
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

Vector3 CubicDerivative(const Vector3* p, float t) {
    const float u = 1.0f - t;
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

} // namespace

int BezierSpline::GetLocation(float t) const {
    t = engine::Mathf::Clamp01(t);
    const int c = CurveCount();
    // With 7 points there are 2 segments, so t = 1 gives 2 and the speed lookup reads entry 6,
    // that of the last point.
    if (t >= 1.0f) return c;
    return static_cast<int>(std::floor(t * static_cast<float>(c)));
}

bool BezierSpline::Segment(float t, size_t& a_iFirst, float& a_fFraction) const {
    const int c = CurveCount();
    if (c <= 0 || points.size() < 4) return false;
    t = engine::Mathf::Clamp01(t);
    if (t >= 1.0f) {
        // No segment starts at the end of the path, so t = 1 is the last four points at fraction
        // 1.
        a_iFirst = points.size() - 4;
        a_fFraction = 1.0f;
        return true;
    }
    // For 2 segments, t = 0.75 scales to 1.5: segment 1, first point 3, fraction 0.5. The min
    // keeps a product that rounds up to the segment count inside the last segment.
    const float scaled = t * static_cast<float>(c);
    const int k = std::min(static_cast<int>(std::floor(scaled)), c - 1);
    a_iFirst = static_cast<size_t>(k) * 3;
    a_fFraction = scaled - static_cast<float>(k);
    return true;
}

Vector3 BezierSpline::ToWorld(Vector3 a_vLocal) const {
    return gameObject() ? transform()->TransformPoint(a_vLocal) : a_vLocal;
}

Vector3 BezierSpline::GetPoint(float t) const {
    size_t first = 0;
    float f = 0.0f;
    // A path too short for a segment stays at its first point, or at the local origin when empty.
    if (!Segment(t, first, f)) return ToWorld(points.empty() ? Vector3::zero() : points.front());
    return ToWorld(CubicPoint(&points[first], f));
}

Vector3 BezierSpline::GetDirection(float t) const {
    size_t first = 0;
    float f = 0.0f;
    if (!Segment(t, first, f)) return Vector3::zero();
    Vector3 d = CubicDerivative(&points[first], f);
    // The object's scale can change the length, so the vector is normalised only after this.
    if (gameObject()) d = transform()->TransformVector(d);
    // A segment whose points sit on one spot is a pause: it has no direction.
    const float length = d.Magnitude();
    return length > 1e-6f ? d / length : Vector3::zero();
}

float BezierSpline::GetSpeed(float t) const {
    const size_t i = static_cast<size_t>(GetLocation(t)) * 3;
    return i < Speeds.size() ? Speeds[i] : 0.0f;
}

int BezierSpline::GetAnimState(float t) const {
    const size_t i = static_cast<size_t>(GetLocation(t)) * 3;
    return i < AnimIndex.size() ? AnimIndex[i] : 0;
}

} // namespace Verdane
