/*
 * Passes triggers to the weed's animator and returns the Euler angles it was given for as long as
 * its rotation is untouched.
 */
#include "care/WeedGrowth.h"

#include "engine/scene/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verdane {

engine::Animator* WeedGrowth::oAnimator() const { return gameObject()->GetComponentInChildren<engine::Animator>(true); }

void WeedGrowth::SetTrigger(const std::string& a_sTrigger) const {
    if (engine::Animator* animator = oAnimator()) animator->SetTrigger(a_sTrigger);
}

void WeedGrowth::KeepRotation(engine::Vector3 a_vEulerAngles) {
    vKeptEulerAngles = a_vEulerAngles;
    // Read from the transform, so the weed must already be turned when this is called;
    // SavedRotation compares against this value.
    qKeptRotation = transform()->rotation();
    bKeptRotation = true;
}

engine::Vector3 WeedGrowth::SavedRotation() const {
    const engine::Quaternion now = transform()->rotation();
    return bKeptRotation && now == qKeptRotation ? vKeptEulerAngles : now.EulerAngles();
}

} // namespace Verdane
