// Fades an interface group in from the moment it starts, along an authored curve.
#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace Verdane {

class GameFadeIn : public engine::Component {
public:
    /// The group's opacity over seconds since start ÷ fFadeInMultiplier; by default from clear to
    /// fully shown over one unit.
    engine::AnimationCurve FadeCurve{{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    float fFadeInMultiplier = 1.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    double fStarted = 0.0;
};

} // namespace Verdane
