// A smooth path through control points (Catmull-Rom, open or closed) in its object's frame, with
// positions and directions by percent of the way along, for objects that follow it.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class SplineComputer : public Component {
public:
    std::vector<Vector3> points;
    bool closed = false;
    /// Samples per span for the length table percent is measured by.
    int samplesPerSpan = 12;

    /// The world point at a percent (0..1) of the path's length.
    Vector3 EvaluatePosition(double percent);
    /// The unit world direction of travel there.
    Vector3 EvaluateDirection(double percent);
    /// World length of the path.
    float CalculateLength();
    /// Call after changing the points: the length table is made again on the next use.
    void Rebuild() { dirty_ = true; }

private:
    int SpanCount() const;
    Vector3 Point(int index) const;
    /// The point of span s at local t in the path's frame.
    Vector3 SpanPoint(int s, float t) const;
    /// (span, t) at a fraction of the length.
    void Locate(double percent, int& span, float& t);
    void BuildTable();

    bool dirty_ = true;
    std::vector<float> cumulative_; // local length at each sample, from 0
};

} // namespace engine
