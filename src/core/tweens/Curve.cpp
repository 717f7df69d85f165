/*
 * Turns the time since the start into a curve position and maps the result into the range.
 */
#include "core/tweens/Curve.h"

namespace TarnwickCore {

// The wrap mode reaches the curve only here, so a later change needs another start.
void Curve::Start(double a_now) {
    startTime = a_now;
    switch (wrapMode) {
    case WrapMode::Clamp: curve.postWrapMode = engine::WrapMode::Clamp; break;
    case WrapMode::Loop: curve.postWrapMode = engine::WrapMode::Loop; break;
    case WrapMode::PingPong: curve.postWrapMode = engine::WrapMode::PingPong; break;
    }
}

float Curve::GetPoint(float a_t) const {
    return range.Lerp(float01(curve.Evaluate(a_t)));
}

float Curve::Value(double a_now) {
    if (startTime == -1.0) Start(a_now);
    float t = static_cast<float>(a_now - startTime);
    // After 3 seconds, a timerVal of 2 gives 6 as speed but 1.5 as time.
    t = timerMode == TimerMode::Speed ? t * timerVal : t / timerVal;
    return GetPoint(t);
}

} // namespace TarnwickCore
