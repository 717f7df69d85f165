// The small burst of soil and sparkle where a decoration is picked up or put down.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
}

namespace Verdane {

class DecorationFeedback : public engine::Component {
public:
    void DecorationSelectedFeedback(engine::Vector3 a_vPosition);

    engine::Weak<engine::ParticleSystem> DFParticleSys;
    /// A burst of this many particles; 0 plays the effect's own emission instead.
    int iBurstCount = 0;
};

} // namespace Verdane
