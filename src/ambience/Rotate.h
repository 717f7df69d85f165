// Turns its object at a steady rate about its own axes (the trailer's turntable).
#pragma once

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Vector3.h"

namespace Verdane {

class Rotate : public TarnwickCore::BehaviourExtended {
public:
    /// Degrees per second about the local x, y and z axes.
    engine::Vector3 vRotationSpeed;

protected:
    void Update() override;
};

} // namespace Verdane
