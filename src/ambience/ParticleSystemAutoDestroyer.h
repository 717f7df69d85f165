// Removes a one-off particle effect's object once its last particle has gone.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class ParticleSystemAutoDestroyer : public engine::Component {
protected:
    void LateUpdate() override;
};

} // namespace Verdane
