/*
 * Blends position, angles and scale by one value and writes them to the transform. Captured poses
 * pass through the same local or world choice as applied ones, so the two must stay matched.
 */
#include "core/tweens/TransformAnim.h"

#include "engine/scene/Transform.h"

namespace TarnwickCore {

using engine::Vector3;

void TransformAnim::OnValueChanged(float v) {
    Apply(initialPos + (finalPos - initialPos) * v, intialRot + (finalRot - intialRot) * v,
          initialScale + (finalScale - initialScale) * v);
}

void TransformAnim::Apply(Vector3 a_pos, Vector3 a_rot, Vector3 a_scale) {
    engine::Transform* t = TransformRef();
    if (local) {
        t->SetLocalPosition(a_pos);
        t->SetLocalEulerAngles(a_rot);
    } else {
        t->SetPosition(a_pos);
        t->SetEulerAngles(a_rot);
    }
    // Scale is written as local in both modes, just as Capture reads it.
    t->SetLocalScale(a_scale);
}

// Changing `local` after a capture makes the stored position and angles count in the other space.
void TransformAnim::Capture(Vector3& a_pos, Vector3& a_rot, Vector3& a_scale) {
    engine::Transform* t = TransformRef();
    a_pos = local ? t->localPosition() : t->position();
    a_rot = local ? t->localEulerAngles() : t->eulerAngles();
    a_scale = t->localScale();
}

void TransformAnim::StoreInitial() { Capture(initialPos, intialRot, initialScale); }
void TransformAnim::StoreFinal() { Capture(finalPos, finalRot, finalScale); }

} // namespace TarnwickCore
