// An effect that blends one vector between two values and hands it to Set.
#pragma once

#include "core/tweens/AnimEffect.h"
#include "engine/math/Vector3.h"

namespace TarnwickCore {

class Vec3Anim : public AnimEffect {
public:
    bool local = true;
    engine::Vector3 initialValue, finalValue;

    void OnValueChanged(float a_newValue) override { Set(initialValue + (finalValue - initialValue) * a_newValue); }
    virtual void Set(engine::Vector3 a_value) { (void)a_value; }
    // Authoring aids: capture or apply the end values from the object's current pose.
    virtual engine::Vector3 Current() { return {}; }
    void StoreInitial() { initialValue = Current(); }
    void StoreFinal() { finalValue = Current(); }
    void SetToInitial() { Set(initialValue); }
    void SetToFinal() { Set(finalValue); }
};

} // namespace TarnwickCore
