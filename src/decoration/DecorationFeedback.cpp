/*
 * Moves the assigned particle system to a given point and sets it off there, doing nothing when
 * none is assigned.
 */
#include "decoration/DecorationFeedback.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Verdane {

void DecorationFeedback::DecorationSelectedFeedback(engine::Vector3 a_vPosition) {
    engine::ParticleSystem* burst = DFParticleSys.Get();
    if (!burst) return;
    burst->transform()->SetPosition(a_vPosition);
    if (iBurstCount > 0) burst->Emit(iBurstCount);
    else burst->Play();
}

} // namespace Verdane
