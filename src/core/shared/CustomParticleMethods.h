// Switching a particle emitter on and off and sizing its emission area in one call each; the
// engine's emitter keeps emission and shape on the system itself, so both take and return it.
#pragma once

namespace engine {
class ParticleSystem;
}

namespace TarnwickCore {

class CustomParticleMethods {
public:
    CustomParticleMethods() = delete;
    // Emission on starts the emitter; off stops it and lets the particles in the air finish.
    static engine::ParticleSystem& SetEnabled(engine::ParticleSystem& a_oEmission, bool a_bEnabled);
    static engine::ParticleSystem& SetRadius(engine::ParticleSystem& a_oShape, float a_fRadius);
};

} // namespace TarnwickCore
