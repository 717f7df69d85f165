/*
 * Evaluates a curve through the control points and measures it, so that a percent means distance
 * travelled and not curve parameter. BuildTable samples the spans into running lengths, Locate
 * searches those to turn a percent into a span and local t, and the Evaluate methods pass these to
 * SpanPoint and convert the result to world space. The table is rebuilt only when dirty_ is set,
 * so changes to points, closed or samplesPerSpan need Rebuild before the next query.
 */
#include "engine/splines/SplineComputer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

int SplineComputer::SpanCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    // A closed path has one more span, from the last point back to the first: four points give 4
    // spans, or 3 when open.
    return closed ? n : n - 1;
}

Vector3 SplineComputer::Point(int index) const {
    const int n = static_cast<int>(points.size());
    // The remainder keeps the sign of index, hence the second step: with n = 4, index -1 becomes
    // 3. Open paths repeat their end points instead.
    if (closed) return points[static_cast<size_t>(((index % n) + n) % n)];
    return points[static_cast<size_t>(std::clamp(index, 0, n - 1))];
}

// Centripetal parameterisation is not needed for the gentle flight loops this serves: the
// uniform form passes through every point with a continuous tangent.
Vector3 SplineComputer::SpanPoint(int s, float t) const {
    // The span runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
    const Vector3 p0 = Point(s - 1), p1 = Point(s), p2 = Point(s + 1), p3 = Point(s + 2);
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

void SplineComputer::BuildTable() {
    dirty_ = false;
    cumulative_.clear();
    const int spans = SpanCount();
    const int steps = std::max(1, samplesPerSpan);
    if (spans == 0) return;
    cumulative_.push_back(0.0f);
    Vector3 previous = SpanPoint(0, 0.0f);
    // Starts at i = 1 because a span's first sample is the previous span's last. Two spans of 12
    // steps give 25 entries.
    for (int s = 0; s < spans; ++s)
        for (int i = 1; i <= steps; ++i) {
            const Vector3 p = SpanPoint(s, static_cast<float>(i) / static_cast<float>(steps));
            cumulative_.push_back(cumulative_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
}

void SplineComputer::Locate(double percent, int& span, float& t) {
    if (dirty_) BuildTable();
    span = 0;
    t = 0.0f;
    if (cumulative_.size() < 2) return;
    const int steps = std::max(1, samplesPerSpan);
    const float total = cumulative_.back();
    const float target = static_cast<float>(std::clamp(percent, 0.0, 1.0)) * total;
    // Finds the samples on either side of the target. With lengths {0, 2, 6} and target 3, lo is 1
    // and within 0.25, so sample is 1.25; at 2 steps per span that is span 0, t 0.625.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    const size_t hi = std::min(static_cast<size_t>(it - cumulative_.begin()), cumulative_.size() - 1);
    const size_t lo = hi == 0 ? 0 : hi - 1;
    const float width = cumulative_[hi] - cumulative_[lo];
    const float within = width > 0.0f ? (target - cumulative_[lo]) / width : 0.0f;
    const float sample = static_cast<float>(lo) + within; // in samples from the start
    // At 100 percent the division gives one span too many; the limit keeps the last span and t
    // becomes 1.
    span = std::min(static_cast<int>(sample) / steps, SpanCount() - 1);
    t = Mathf::Clamp01((sample - static_cast<float>(span * steps)) / static_cast<float>(steps));
}

Vector3 SplineComputer::EvaluatePosition(double percent) {
    if (points.empty()) return transform()->position();
    if (points.size() == 1) return transform()->TransformPoint(points.front());
    int span = 0;
    float t = 0.0f;
    Locate(percent, span, t);
    return transform()->TransformPoint(SpanPoint(span, t));
}

Vector3 SplineComputer::EvaluateDirection(double percent) {
    if (points.size() < 2) return transform()->forward();
    int span = 0;
    float t = 0.0f;
    Locate(percent, span, t);
    const float h = 0.01f;
    const Vector3 a = SpanPoint(span, std::max(0.0f, t - h)), b = SpanPoint(span, std::min(1.0f, t + h));
    const Vector3 d = transform()->TransformVector(b - a);
    const float m = d.Magnitude();
    return m > 1e-6f ? d / m : transform()->forward();
}

float SplineComputer::CalculateLength() {
    if (dirty_) BuildTable();
    if (cumulative_.empty()) return 0.0f;
    const Vector3 scale = transform()->lossyScale();
    // The table is in the path's frame; a uniform scale is what the garden's frames use.
    return cumulative_.back() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

} // namespace engine
