// Sits on the watering stream and turns its particle contacts into one flag: the stream counts as
// landing from any contact until three frames after the last one, so a frame in which no
// particle happens to arrive does not interrupt the filling.
#pragma once

#include "core/shared/BehaviourExtended.h"
#include "engine/particles/ParticleSystem.h"

namespace Verdane {

class WaterParticleCollision : public TarnwickCore::BehaviourExtended {
public:
    static constexpr int kLandingFrames = 3;

    bool IsColliding() const { return bCollided; }
    /// A contact of any stream particle.
    void OnParticleCollision();

    bool bCollided = false;
    int iFramesSinceCollision = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Subscribe(); }
    void Update() override;

private:
    // Also at the first frame: the stream may have been added after this component.
    void Subscribe();

    engine::Weak<engine::ParticleSystem> oStream;
    engine::ParticleSystem::HandlerId iHandler = 0;
};

} // namespace Verdane
