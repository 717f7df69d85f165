// Runs a normalised time through a keyed curve and hands the result to every subscribed effect
// each frame: one clock driving fades, moves and recordings together.
#pragma once

#include <vector>

#include "core/shared/HandlerList.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace TarnwickCore {

class AnimEffect;

class AnimEngine : public engine::Component {
public:
    enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

    std::vector<engine::Weak<AnimEffect>> subscribedEffects;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool playOnAwake = true;
    float timeSeconds = 1.0f;
    float elapsed = 0.0f;
    int timeDirection = 1;
    WrapMode wrapMode = WrapMode::Clamp;
    bool limitIterations = false;
    int maxIterations = 1;
    int currentIterations = 0;
    bool playing = false;
    VoidEvent onComplete;

    float Value() const { return value_; }
    void Value(float a_value) { value_ = a_value; }
    float TimeSeconds() const { return timeSeconds; }

    // The same effect subscribed twice is driven twice.
    void Subscribe(AnimEffect* a_effect) { subscribedEffects.emplace_back(a_effect); }
    void Play() { playing = true; }
    void Stop() { playing = false; }
    void Restart();
    void Reset() { Reset(true); }
    void Reset(bool a_clearIterations);
    void UpdateEffects();
    // One frame of the engine with this frame time; Update calls it.
    void Advance(float a_deltaTime);

protected:
    void Awake() override;
    void Start() override { UpdateEffects(); }
    void Update() override;

private:
    void EndPass();

    float value_ = 0.0f;
};

} // namespace TarnwickCore
