// Where a branch tip steers next along its growth curve. The curve is read by arc length: the tip
// aims at the scheduled curve point when that lies at least one lead ahead of where the tip has got
// to along the curve, otherwise at the point one lead ahead. So a tip that grows faster than the
// schedule moves along the curve instead of overtaking its steering point and folding back. A tip
// that has reached the curve's end is done: the branch stops lengthening there (and keeps
// thickening) instead of circling the last control point or running on past it.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "simulation/BezierCurve.h"

namespace Verdane {

class CurveFollower {
public:
    static constexpr int kSamples = 64;

    /// a_fScheduled is the curve parameter the growth schedule has reached; a_fLead the distance the
    /// steering point keeps ahead of the tip (one node spacing).
    engine::Vector3 SteeringPoint(const BezierCurve& a_oCurve, engine::Vector3 a_vTip, float a_fScheduled, float a_fLead);

    /// True once the tip has got so far that a further step of a_fLead would end more than half a
    /// step past the curve's end. Read after SteeringPoint.
    bool ReachedEnd(float a_fLead) const { return sampled_ && fTipArc_ > Length() - 0.5f * a_fLead; }

    /// a_iCount points along the curve from where the tip has got to its end (the whole curve while
    /// the follower has not read this set of points yet).
    void PathAhead(const BezierCurve& a_oCurve, int a_iCount, std::vector<engine::Vector3>& a_vOut) const;

    /// Forgets how far the tip had got: after a cut the tip is back where the curve passed earlier.
    void Restart() { fTipArc_ = 0.0f; }

    /// How far along the curve (and its straight continuation) the tip has got, in world units.
    float TipArc() const { return fTipArc_; }
    float Length() const { return arc_.empty() ? 0.0f : arc_.back(); }

private:
    void Sample(const BezierCurve& a_oCurve);
    float NearestArc(engine::Vector3 a_vPoint) const;
    float ArcAt(float a_fParameter) const;
    engine::Vector3 PointAtArc(float a_fArc) const;

    BezierCurve::Points sampledFrom_{};
    bool sampled_ = false;
    std::vector<engine::Vector3> points_;
    std::vector<float> arc_;
    engine::Vector3 vEndDirection_;
    float fTipArc_ = 0.0f;
};

} // namespace Verdane
