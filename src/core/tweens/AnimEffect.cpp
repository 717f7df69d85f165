/*
 * Binds an effect to its engine and reads the engine's value for it.
 */
#include "core/tweens/AnimEffect.h"

#include "core/tweens/AnimEngine.h"

namespace TarnwickCore {

void AnimEffect::Awake() {
    if (!animEngine) {
        AnimEngine* e = GetComponent<AnimEngine>();
        if (!e) e = gameObject()->AddComponent<AnimEngine>();
        animEngine = e;
    }
    animEngine->Subscribe(this);
}

float AnimEffect::Value() const {
    AnimEngine* e = animEngine.Get();
    // Without a live engine the input is 0, which the curve, if used, still reshapes.
    float v = e ? e->Value() : 0.0f;
    return useCurve ? curve.Evaluate(v) : v;
}

} // namespace TarnwickCore
