// Moves, turns and scales its object between two stored poses by the effect value. Values
// outside 0..1 extrapolate; Euler angles blend per component (350 to 10 turns through 180).
#pragma once

#include "core/tweens/AnimEffect.h"
#include "engine/math/Vector3.h"

namespace TarnwickCore {

class TransformAnim : public AnimEffect {
public:
    bool local = true;
    engine::Vector3 initialPos, intialRot, initialScale{1, 1, 1};
    engine::Vector3 finalPos, finalRot, finalScale{1, 1, 1};

    void OnValueChanged(float a_newValue) override;
    void StoreInitial();
    void StoreFinal();
    void SetToInitial() { Apply(initialPos, intialRot, initialScale); }
    void SetToFinal() { Apply(finalPos, finalRot, finalScale); }

private:
    void Apply(engine::Vector3 a_pos, engine::Vector3 a_rot, engine::Vector3 a_scale);
    void Capture(engine::Vector3& a_pos, engine::Vector3& a_rot, engine::Vector3& a_scale);
};

} // namespace TarnwickCore
