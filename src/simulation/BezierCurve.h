// A cubic Bézier curve of four control points in its object's frame; branches follow one and the
// growth guide draws one.
#pragma once

#include <array>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Verdane {

class BezierCurve : public engine::Component {
public:
    using Points = std::array<engine::Vector3, 4>;

    BezierCurve() : points(std::make_shared<Points>()) {}

    /// The world point at t, with t clamped to [0, 1].
    engine::Vector3 GetPoint(float t) const;
    /// The same point in the curve's own frame.
    static engine::Vector3 Evaluate(const Points& p, float t);

    /// The control points. Shared so that a growth guide can hand one set to several branches,
    /// which then follow every later change of it.
    std::shared_ptr<Points> points;
};

} // namespace Verdane
