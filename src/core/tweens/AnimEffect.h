// Base of the effects an AnimEngine drives: each frame it hears the engine's value, optionally
// reshaped by its own curve.
#pragma once

#include "core/shared/QuillBehaviour.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Object.h"

namespace TarnwickCore {

class AnimEngine;

class AnimEffect : public QuillBehaviour {
public:
    engine::Weak<AnimEngine> animEngine;
    bool useCurve = false;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    float Value() const;
    void ValueChanged() { OnValueChanged(Value()); }
    virtual void OnValueChanged(float a_newValue) { (void)a_newValue; }

protected:
    // Uses the given engine, else the one on this object, adding one when there is none.
    void Awake() override;
};

} // namespace TarnwickCore
