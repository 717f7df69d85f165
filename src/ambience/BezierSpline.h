// One authored path of cubic Bézier segments in its object's frame, with a walking speed and an
// animation index per control point: the track a creature walks, hops or flies along.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Verdane {

/// How the two handles at a joint relate while a path is authored.
enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

class BezierSpline : public engine::Component {
public:
    /// Segment k runs through points 3k .. 3k + 3.
    std::vector<engine::Vector3> points;
    /// Per control point; a segment reads the entry of its first point.
    std::vector<float> Speeds;
    std::vector<int> AnimIndex;
    /// Per joint, one more than the segments in a well-formed path.
    std::vector<BezierControlPointMode> modes;
    bool loop = false;
    /// The path a walker continues on when it reaches the exit segment; below 0: none.
    int iNextPathID = -1;
    /// The segment at which a walker leaves this path; below 0: never.
    int iSplineExitPointID = -1;

    int CurveCount() const { return static_cast<int>(points.size() / 3); }
    int NumCurves() const { return static_cast<int>(modes.size()); }

    /// The segment t lies on: ⌊t × C⌋, and C at t = 1.
    int GetLocation(float t) const;
    /// The world point at t (clamped to [0, 1]); t = 1 is the end of the last segment.
    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetPointDistance(float t) const { return GetPoint(t); }
    /// The unit world direction of travel at t; zero where the path stands still.
    engine::Vector3 GetDirection(float t) const;
    /// Speeds and AnimIndex at the first point of t's segment; 0 where the list falls short.
    float GetSpeed(float t) const;
    int GetAnimState(float t) const;

private:
    /// The first point of t's segment (t = 1: of the last one) and the fraction along it.
    bool Segment(float t, size_t& a_iFirst, float& a_fFraction) const;
    engine::Vector3 ToWorld(engine::Vector3 a_vLocal) const;
};

} // namespace Verdane
