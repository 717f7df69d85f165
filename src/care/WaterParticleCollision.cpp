/*
 * Holds one collision handler on the object's particle system while enabled, and ages the last
 * contact in Update until the flag drops.
 */
#include "care/WaterParticleCollision.h"

namespace Verdane {

void WaterParticleCollision::OnEnable() { Subscribe(); }

void WaterParticleCollision::Subscribe() {
    engine::ParticleSystem* stream = GetComponent<engine::ParticleSystem>();
    // OnEnable and Start both come here; this check prevents a second handler on the same stream.
    if (!stream || oStream.Get() == stream) return;
    oStream = engine::Weak<engine::ParticleSystem>(stream);
    iHandler = stream->AddCollisionHandler([this](const engine::ParticleCollision&) { OnParticleCollision(); });
}

void WaterParticleCollision::OnDisable() {
    if (engine::ParticleSystem* stream = oStream.Get()) stream->RemoveCollisionHandler(iHandler);
    oStream.Reset();
    iHandler = 0;
}

void WaterParticleCollision::OnParticleCollision() {
    bCollided = true;
    iFramesSinceCollision = 0;
}

void WaterParticleCollision::Update() {
    ++iFramesSinceCollision;
    // The count passes 3 on the fourth Update after a contact.
    if (iFramesSinceCollision > kLandingFrames) bCollided = false;
}

} // namespace Verdane
