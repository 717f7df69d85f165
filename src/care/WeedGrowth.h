// Marks a weed and carries the figures the save document records for it besides its transform.
// The weed grows by its own animator, not by these values.
#pragma once

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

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

    /// Remembers the Euler angles the weed was just turned to (spawned or loaded with).
    void KeepRotation(engine::Vector3 a_vEulerAngles);
    /// The angles a save records: the kept ones while the weed still has the rotation they made,
    /// else those read back from its rotation. Angles read back from a quaternion can differ from
    /// the ones that made it in the last digit, so without this every save and load would shift
    /// a weed's angles a little.
    engine::Vector3 SavedRotation() const;

    float fMaxScale = 1.0f;

private:
    float _fTimeToMaxScale = 100000.0f;
    bool bKeptRotation = false;
    engine::Vector3 vKeptEulerAngles;
    engine::Quaternion qKeptRotation;
};

} // namespace Verdane
