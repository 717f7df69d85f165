/*
 * Checks every frame, in LateUpdate, whether its object's particle system still plays, and
 * destroys the whole object once it doesn't.
 */
#include "ambience/ParticleSystemAutoDestroyer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace Verdane {

void ParticleSystemAutoDestroyer::LateUpdate() {
    const engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>();
    if (particles && !particles->isPlaying()) scene()->Destroy(gameObject());
}

} // namespace Verdane
