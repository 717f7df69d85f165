#include "care/WeedGrowth.h"

#include "engine/scene/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Verdane {

engine::Animator* WeedGrowth::oAnimator() const { return gameObject()->GetComponentInChildren<engine::Animator>(true); }

void WeedGrowth::SetTrigger(const std::string& a_sTrigger) const {
    if (engine::Animator* animator = oAnimator()) animator->SetTrigger(a_sTrigger);
}

} // namespace Verdane
