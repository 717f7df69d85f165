/*
 * Steers a branch tip by distance along its curve instead of by curve parameter. The curve is
 * turned into a table of points with running chord lengths; SteeringPoint refreshes that table
 * when the control points change, projects the tip onto it and picks the target. The furthest
 * distance reached is kept between calls, and ReachedEnd and PathAhead read it, so both reflect
 * the last SteeringPoint call.
 */
#include "simulation/CurveFollower.h"

#include <algorithm>

namespace Verdane {

namespace {

// The parameter along segment a-b of the point nearest p, in [0, 1].
float AlongSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
    // Projects p onto the segment and clamps: with a = (0,0,0), b = (10,0,0) and p = (4,3,0) the
    // result is 40 / 100 = 0.4. A segment without length gives 0, which avoids dividing by zero.
    const engine::Vector3 ab = b - a;
    const float lengthSq = ab.SqrMagnitude();
    return lengthSq > 0.0f ? engine::Mathf::Clamp01(engine::Vector3::Dot(p - a, ab) / lengthSq) : 0.0f;
}

} // namespace

engine::Vector3 CurveFollower::SteeringPoint(const BezierCurve& a_oCurve, engine::Vector3 a_vTip, float a_fScheduled,
                                             float a_fLead) {
    // Compared by content with the copy taken at the last sampling, so control points rewritten in
    // place are noticed as well.
    if (!sampled_ || *a_oCurve.points != sampledFrom_) Sample(a_oCurve);
    // Forward only: a tip that has passed a stretch of the curve never aims back at it.
    fTipArc_ = std::max(fTipArc_, NearestArc(a_vTip));
    // With the tip at 30 and a lead of 5, a schedule at 50 is aimed at directly, while a schedule
    // at 32 is replaced by the point at 35.
    const float scheduled = ArcAt(a_fScheduled);
    if (scheduled >= fTipArc_ + a_fLead) return a_oCurve.GetPoint(a_fScheduled);
    return PointAtArc(fTipArc_ + a_fLead);
}

// A new set of points (a new branch, a guide taking the branch over) starts the reading afresh.
void CurveFollower::Sample(const BezierCurve& a_oCurve) {
    sampledFrom_ = *a_oCurve.points;
    sampled_ = true;
    fTipArc_ = 0.0f;
    points_.resize(kSamples + 1);
    arc_.resize(kSamples + 1);
    // Running sum of the straight distances between samples. It never decreases, which the binary
    // search in PointAtArc depends on.
    for (int i = 0; i <= kSamples; ++i) {
        points_[static_cast<size_t>(i)] = a_oCurve.GetPoint(static_cast<float>(i) / kSamples);
        arc_[static_cast<size_t>(i)] = i == 0 ? 0.0f
                                              : arc_[static_cast<size_t>(i - 1)] +
                                                    engine::Vector3::Distance(points_[static_cast<size_t>(i - 1)],
                                                                              points_[static_cast<size_t>(i)]);
    }
    // The direction the curve ends in: its last stretch that has any length.
    vEndDirection_ = engine::Vector3::zero();
    // Walks back over samples that coincide. If all of them do, the direction stays zero and the
    // continuation past the end collapses onto the last point.
    for (int i = kSamples; i > 0 && vEndDirection_ == engine::Vector3::zero(); --i)
        vEndDirection_ = (points_[static_cast<size_t>(i)] - points_[static_cast<size_t>(i - 1)]).Normalized();
}

// The nearest point of the sampled curve or of its straight continuation past the end.
float CurveFollower::NearestArc(engine::Vector3 a_vPoint) const {
    float bestArc = 0.0f;
    float bestSq = (a_vPoint - points_.front()).SqrMagnitude();
    for (size_t i = 1; i < points_.size(); ++i) {
        const float t = AlongSegment(a_vPoint, points_[i - 1], points_[i]);
        const engine::Vector3 at = engine::Vector3::Lerp(points_[i - 1], points_[i], t);
        const float dSq = (a_vPoint - at).SqrMagnitude();
        if (dSq < bestSq) {
            bestSq = dSq;
            bestArc = arc_[i - 1] + t * (arc_[i] - arc_[i - 1]);
        }
    }
    // A tip beyond the end is measured on the straight continuation, so the result can exceed
    // Length(): 3 units past the end of a curve of 100 gives 103.
    const float beyond = engine::Vector3::Dot(a_vPoint - points_.back(), vEndDirection_);
    if (beyond > 0.0f && (a_vPoint - (points_.back() + vEndDirection_ * beyond)).SqrMagnitude() < bestSq)
        bestArc = Length() + beyond;
    return bestArc;
}

void CurveFollower::PathAhead(const BezierCurve& a_oCurve, int a_iCount, std::vector<engine::Vector3>& a_vOut) const {
    // At least two points, because the fraction below divides by n - 1.
    a_vOut.resize(static_cast<size_t>(std::max(a_iCount, 2)));
    const size_t n = a_vOut.size();
    const bool read = sampled_ && *a_oCurve.points == sampledFrom_;
    for (size_t i = 0; i < n; ++i) {
        // With the tip at 40 on a curve of 100, three points land at 40, 70 and 100. Once the tip
        // is past the end, the remaining length counts as 0 and every point falls on the tip's own
        // distance.
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        a_vOut[i] = read ? PointAtArc(fTipArc_ + f * std::max(Length() - fTipArc_, 0.0f)) : a_oCurve.GetPoint(f);
    }
}

float CurveFollower::ArcAt(float a_fParameter) const {
    const float x = engine::Mathf::Clamp01(a_fParameter) * kSamples;
    // Parameter 1 gives x = 64; capping i at 63 makes f = 1, so i + 1 still names the last sample.
    const int i = std::min(static_cast<int>(x), kSamples - 1);
    const float f = x - static_cast<float>(i);
    return arc_[static_cast<size_t>(i)] + f * (arc_[static_cast<size_t>(i + 1)] - arc_[static_cast<size_t>(i)]);
}

// Needs a sampled curve, since it reads the last point even when the length is 0.
engine::Vector3 CurveFollower::PointAtArc(float a_fArc) const {
    if (a_fArc >= Length()) return points_.back() + vEndDirection_ * (a_fArc - Length());
    // Finds the first sample strictly beyond the distance, which skips samples that share one
    // distance. The floor of 1 keeps i - 1 valid for a negative distance.
    const auto it = std::upper_bound(arc_.begin(), arc_.end(), a_fArc);
    const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - arc_.begin(), 1));
    const float span = arc_[i] - arc_[i - 1];
    const float f = span > 0.0f ? (a_fArc - arc_[i - 1]) / span : 0.0f;
    return engine::Vector3::Lerp(points_[i - 1], points_[i], f);
}

} // namespace Verdane
