// Where a branch tip steers next along its growth curve. The curve is read by arc length: the tip
// aims at the scheduled curve point when that lies at least one lead ahead of where the tip has got
// to along the curve, otherwise at the point one lead ahead; past the curve's end it keeps on along
// the end's direction. So a tip that grows faster than the schedule moves along the curve instead
// of overtaking its steering point and folding back, and a tip at the end goes on straight instead
// of circling the last control point.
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
