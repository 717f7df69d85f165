/*
 * Emits iCount particles from its object's particle system, once, at Start.
 */
#include "ambience/ParticleBurst.h"

#include "engine/particles/ParticleSystem.h"

namespace Verdane {

void ParticleBurst::Start() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Emit(iCount);
}

} // namespace Verdane
