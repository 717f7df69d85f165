// Keeps a walking creature on what is under it: after its path has placed it, its height above the
// path's frame becomes height above the soil or the pot's rim beneath, eased so a step up onto the
// rim is a quick rise rather than a jump.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class StayOnGround : public engine::Component {
public:
    /// Seconds over which the ground's height is eased.
    float fEaseSeconds = 0.12f;
    /// How far above and below the creature the ground is looked for.
    float fSearchHeight = 400.0f;

    /// Height of the soil or rim under a world point; false when there is neither.
    bool GroundUnder(float a_fX, float a_fZ, float& a_fHeight) const;

protected:
    void LateUpdate() override;

private:
    bool bHasGround = false;
    float fGround = 0.0f;
    float fWrittenY = 0.0f;
};

} // namespace Verdane
