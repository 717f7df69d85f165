/*
 * Weighs four control points with the cubic Bernstein polynomials in the curve's own frame, then
 * carries the result into world space when an object owns the curve.
 */
#include "simulation/BezierCurve.h"

#include "engine/scene/Transform.h"

namespace Verdane {

engine::Vector3 BezierCurve::Evaluate(const Points& p, float t) {
    t = engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

engine::Vector3 BezierCurve::GetPoint(float t) const {
    const engine::Vector3 local = Evaluate(*points, t);
    return gameObject() ? transform()->TransformPoint(local) : local;
}

} // namespace Verdane
