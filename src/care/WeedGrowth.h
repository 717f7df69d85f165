// Marks a weed and carries the two figures the save document records for it. The weed grows by
// its own animator, not by these values.
#pragma once

#include "core/BehaviourExtended.h"

namespace engine {
class Animator;
}

namespace Verdane {

class WeedGrowth : public TarnwickCore::BehaviourExtended {
public:
    WeedGrowth() = default;
    WeedGrowth(float a_fMaxScale, float a_fTimeToMaxScale)
        : fMaxScale(a_fMaxScale), _fTimeToMaxScale(a_fTimeToMaxScale) {}

    float fTimeToMaxScale() const { return _fTimeToMaxScale; }
    /// The weed's animator (growth, "SkipGrowth", "Pull", "Release"), or none.
    engine::Animator* oAnimator() const;
    /// Fires a trigger on the animator when there is one.
    void SetTrigger(const std::string& a_sTrigger) const;

    float fMaxScale = 1.0f;

private:
    float _fTimeToMaxScale = 100000.0f;
};

} // namespace Verdane
