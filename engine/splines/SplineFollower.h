// Moves its object along a SplineComputer at a steady speed in world units per second, facing the
// way it goes, and calls triggers placed at percents of the path as it passes them.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class SplineComputer;

class SplineFollower : public Component {
public:
    enum class Wrap { Default, Loop, PingPong };
    enum class TriggerDirection { Forward, Backward, Any };

    float followSpeed = 10.0f;
    Wrap wrapMode = Wrap::Loop;
    bool applyRotation = true;

    SplineComputer* spline() const { return spline_.Get(); }
    /// Follows another path from a percent of it.
    void SetSpline(SplineComputer* a_spline, double a_percent = 0.0);
    double percent() const { return percent_; }
    void SetPercent(double a_percent) { percent_ = a_percent; }
    /// Called whenever the follower passes the position in the given direction.
    void AddTrigger(double position, TriggerDirection direction, std::function<void()> action);

protected:
    void Update() override;

private:
    struct Trigger {
        double position;
        TriggerDirection direction;
        std::function<void()> action;
    };
    bool FireCrossed(double from, double to);
    double Wrapped(double to);
    void Place();

    Weak<SplineComputer> spline_;
    double percent_ = 0.0;
    int direction_ = 1;
    bool switched_ = false;
    std::vector<Trigger> triggers_;
};

} // namespace engine
