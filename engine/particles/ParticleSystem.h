// A CPU particle emitter: particles leave the object's position along its emission direction,
// fall under gravity and die at the end of their lifetime. With collision on, every particle's
// step is swept against the physics colliders on the collision layers; each contact is reported
// to the handlers (the same frame) and, by default, ends the particle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();

    float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

struct ParticleCollision {
    Vector3 point;
    Vector3 normal;
    Vector3 velocity; // of the particle as it met the collider
    Collider* collider = nullptr; // valid for the frame of the report
};

class ParticleSystem : public Component {
public:
    using CollisionHandler = std::function<void(const ParticleCollision&)>;
    using HandlerId = uint64_t;

    // Emission.
    float emissionRate = 30.0f;  // particles per second while emitting
    int maxParticles = 500;      // emission pauses at this count
    Vector3 localDirection{0.0f, -1.0f, 0.0f}; // in the object's frame
    float spreadAngle = 5.0f;    // half angle of the emission cone, degrees
    float emitterRadius = 0.0f;  // particles start within this disc around the object
    float startSpeed = 20.0f;
    float startSpeedVariance = 0.0f; // ± fraction of the speed
    float startLifetime = 2.0f;
    float startSize = 1.0f;
    float endSizeMultiplier = 1.0f; // size at the end of life relative to the start
    Color startColor = Color::white();
    float endAlphaMultiplier = 1.0f;
    Vector3 gravity{0.0f, -98.0f, 0.0f}; // world units per second squared
    bool playOnAwake = false; // starts emitting when the object first runs

    // Collision.
    bool collisionEnabled = false;
    uint32_t collisionMask = Physics::AllLayers;
    bool killOnCollision = true;
    float bounce = 0.3f; // velocity kept along the normal when particles survive a contact

    void Play();
    // Stops emitting; particles already in the air live on.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }

    // Advances by dt seconds; Update calls this with the frame time.
    void Simulate(float dt);
    // Emits n particles at once, whether playing or not.
    void Emit(int n);

    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    HandlerId AddCollisionHandler(CollisionHandler handler);
    void RemoveCollisionHandler(HandlerId id);
    // The contacts of the last simulation step.
    const std::vector<ParticleCollision>& lastCollisions() const { return collisions_; }
    // Every contact since the system was made.
    uint64_t totalCollisions() const { return totalCollisions_; }

protected:
    void Start() override;
    void Update() override;

private:
    void EmitOne();
    Vector3 EmissionDirection();
    void Step(Particle& p, float dt, bool& dead);
    bool Sweep(Particle& p, Vector3 from, Vector3 to);
    void Report(const ParticleCollision& c);

    std::vector<Particle> particles_;
    std::vector<ParticleCollision> collisions_;
    std::vector<std::pair<HandlerId, CollisionHandler>> handlers_;
    HandlerId nextHandler_ = 1;
    uint64_t totalCollisions_ = 0;
    float emitCarry_ = 0.0f;
    bool emitting_ = false;
};

} // namespace engine
