/*
 * Advances a clock each frame while playing, turns it into a curve value and pushes that to the
 * effects. When the clock reaches either end of its span, the wrap mode decides whether to stop,
 * start over or turn back.
 */
#include "core/tweens/AnimEngine.h"

#include <algorithm>

#include "core/tweens/AnimEffect.h"
#include "engine/scene/Time.h"

namespace TarnwickCore {

void AnimEngine::Awake() {
    value_ = 0.0f;
    if (playOnAwake) Restart();
}

void AnimEngine::Restart() {
    Reset(true);
    playing = true;
}

void AnimEngine::Reset(bool a_clearIterations) {
    elapsed = 0.0f;
    timeDirection = 1;
    if (a_clearIterations) currentIterations = 0;
}

void AnimEngine::UpdateEffects() {
    // Copied: an effect may subscribe another while being driven.
    std::vector<engine::Weak<AnimEffect>> effects = subscribedEffects;
    for (const auto& e : effects)
        if (AnimEffect* effect = e.Get()) effect->ValueChanged();
}

void AnimEngine::Update() {
    if (playing) Advance(time().deltaTime);
}

void AnimEngine::Advance(float a_deltaTime) {
    elapsed += a_deltaTime * static_cast<float>(timeDirection);
    // A zero duration reads the curve at 1 instead of dividing by zero.
    value_ = curve.Evaluate(timeSeconds != 0.0f ? elapsed / timeSeconds : 1.0f);
    UpdateEffects();
    if (elapsed > 0.0f && elapsed < timeSeconds) return;
    EndPass();
}

void AnimEngine::EndPass() {
    ++currentIterations;
    if (limitIterations && currentIterations >= maxIterations) playing = false;
    switch (wrapMode) {
    case WrapMode::Clamp:
        elapsed = std::clamp(elapsed, 0.0f, timeSeconds);
        playing = false;
        // Invoked after playing is cleared, so a listener may call Restart and the engine keeps
        // playing.
        onComplete.Invoke();
        break;
    case WrapMode::Loop:
        elapsed = 0.0f;
        timeDirection = 1;
        break;
    case WrapMode::PingPong:
        // Overshoot is reflected: with timeSeconds 1, elapsed 1.2 becomes 0.8 and then runs
        // backwards.
        if (elapsed < 0.0f) elapsed = -elapsed;
        else if (elapsed > timeSeconds) elapsed = timeSeconds - (elapsed - timeSeconds);
        timeDirection = -timeDirection;
        break;
    }
}

} // namespace TarnwickCore
