/*
 * Acts on a particle system and hands the same one back, so calls can be chained.
 */
#include "core/shared/CustomParticleMethods.h"

#include "engine/particles/ParticleSystem.h"

namespace TarnwickCore {

engine::ParticleSystem& CustomParticleMethods::SetEnabled(engine::ParticleSystem& a_oEmission, bool a_bEnabled) {
    // Asking for the state it is already in does nothing, so repeated calls don't restart a
    // running emitter.
    if (a_bEnabled && !a_oEmission.isEmitting()) a_oEmission.Play();
    if (!a_bEnabled && a_oEmission.isEmitting()) a_oEmission.Stop();
    return a_oEmission;
}

engine::ParticleSystem& CustomParticleMethods::SetRadius(engine::ParticleSystem& a_oShape, float a_fRadius) {
    a_oShape.emitterRadius = a_fRadius;
    return a_oShape;
}

} // namespace TarnwickCore
