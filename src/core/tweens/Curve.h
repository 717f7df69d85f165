// A curve value that runs by itself from the moment it is started, mapped into a range: for
// components that want "the curve at the time since X" without keeping a timer.
#pragma once

#include "core/shared/MinMaxFloat.h"
#include "core/shared/float01.h"
#include "engine/curves/AnimationCurve.h"

namespace TarnwickCore {

class Curve {
public:
    enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };
    enum class TimerMode { Time = 0, Speed = 1 };

    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    MinMaxFloat range{0.0f, 1.0f};
    WrapMode wrapMode = WrapMode::Clamp;
    TimerMode timerMode = TimerMode::Time;
    float timerVal = 1.0f;
    double startTime = -1.0; // -1: not started

    // Times are the scene's fixed-step clock (engine::Time::fixedTime).
    void Start(double a_now);
    void Restart(double a_now) { Start(a_now); }
    float GetPoint(float01 a_t) const { return GetPoint(a_t.Value()); }
    float GetPoint(float a_t) const;
    // Starts on first use, so a curve never started reads its value at t = 0.
    float Value(double a_now);
};

} // namespace TarnwickCore
