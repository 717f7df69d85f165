/*
 * Moves percent_ along the spline by speed over world length, fires the triggers passed in that
 * step, then wraps the percent and places the object. Triggers run before the new position is
 * applied and may call SetSpline, which places the object itself and raises switched_; Update then
 * drops the rest of its step so as not to overwrite that.
 */
#include "engine/splines/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/splines/SplineComputer.h"

namespace engine {

void SplineFollower::SetSpline(SplineComputer* a_spline, double a_percent) {
    spline_ = Weak<SplineComputer>(a_spline);
    percent_ = std::clamp(a_percent, 0.0, 1.0);
    direction_ = 1;
    switched_ = true;
    Place();
}

void SplineFollower::AddTrigger(double position, TriggerDirection direction, std::function<void()> action) {
    triggers_.push_back({position, direction, std::move(action)});
}

void SplineFollower::Update() {
    SplineComputer* path = spline_.Get();
    if (!path) return;
    const float length = path->CalculateLength();
    if (length <= 0.0f) return;
    const double from = percent_;
    // Speed 10 for 0.1 s on a path 50 long adds 0.02.
    const double to = from + static_cast<double>(followSpeed * time().deltaTime / length) * direction_;
    switched_ = false;
    // A trigger may hand the follower to another path; then it goes on from where that put it.
    if (FireCrossed(from, to) || switched_) return;
    percent_ = Wrapped(to);
    Place();
}

bool SplineFollower::FireCrossed(double from, double to) {
    const bool forward = to >= from;
    for (size_t i = 0; i < triggers_.size(); ++i) {
        const Trigger& t = triggers_[i];
        // The start is excluded and the end included, so a trigger landed on exactly fires on
        // arrival and not again on the next step onward.
        const bool passed = forward ? (from < t.position && t.position <= to) : (to <= t.position && t.position < from);
        const bool way = t.direction == TriggerDirection::Any || (t.direction == TriggerDirection::Forward) == forward;
        if (!passed || !way || !t.action) continue;
        t.action();
        if (switched_) return true;
    }
    return false;
}

// Loop keeps the fraction: 1.02 becomes 0.02 and -0.02 becomes 0.98. PingPong reflects 1.02 to
// 0.98 and turns direction_ round, so the next step heads back.
double SplineFollower::Wrapped(double to) {
    switch (wrapMode) {
    case Wrap::Loop: return to - std::floor(to);
    case Wrap::PingPong:
        if (to > 1.0) {
            direction_ = -1;
            return 2.0 - to;
        }
        if (to < 0.0) {
            direction_ = 1;
            return -to;
        }
        return to;
    case Wrap::Default: break;
    }
    return std::clamp(to, 0.0, 1.0);
}

void SplineFollower::Place() {
    SplineComputer* path = spline_.Get();
    if (!path) return;
    transform()->SetPosition(path->EvaluatePosition(percent_));
    if (!applyRotation) return;
    Vector3 d = path->EvaluateDirection(percent_) * static_cast<float>(direction_);
    if (d.SqrMagnitude() > 1e-12f) transform()->SetRotation(Quaternion::LookRotation(d));
}

} // namespace engine
