/*
 * Simulates particles on the CPU and reports what they hit. Update feeds the frame time to
 * Simulate, which drops the previous contacts, steps the living particles and then emits new ones
 * while emission is on. Each step integrates motion and, with collision enabled, casts a ray along
 * the path travelled; a hit goes to the handlers synchronously, in the middle of the simulation.
 * Play and Stop only switch emission, so existing particles keep moving either way.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Two unit vectors at right angles to d (unit), for placing points around it.
void Basis(Vector3 d, Vector3& u, Vector3& v) {
    // A helper nearly parallel to d would make the cross product vanish, so steep directions use
    // right instead of up. For d = down this gives u = (0,0,1) and v = (-1,0,0).
    Vector3 helper = std::fabs(d.y) < 0.99f ? Vector3::up() : Vector3::right();
    u = Vector3::Cross(d, helper).Normalized();
    // Already unit length, because d and u are perpendicular unit vectors.
    v = Vector3::Cross(d, u);
}

} // namespace

// In Start rather than at creation, so a flag set right after adding the component counts.
void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() { emitting_ = true; }

void ParticleSystem::Stop() {
    emitting_ = false;
    // Drops the fraction of a particle still owed, so a later Play starts counting from zero.
    emitCarry_ = 0.0f;
}

// Leaves emission and the running contact total untouched.
void ParticleSystem::Clear() {
    particles_.clear();
    collisions_.clear();
}

void ParticleSystem::Update() { Simulate(time().deltaTime); }

void ParticleSystem::Simulate(float dt) {
    // Done before the dt test, so a paused step leaves no stale contacts in lastCollisions.
    collisions_.clear();
    if (dt <= 0.0f) return;
    // Move what exists first, so particles born this frame start at the emitter.
    for (size_t i = 0; i < particles_.size();) {
        bool dead = false;
        Step(particles_[i], dt, dead);
        if (dead) {
            // The last particle fills the gap, which avoids shifting the rest but does not
            // preserve order. The index stays put because this slot now holds a particle not yet
            // stepped.
            particles_[i] = particles_.back();
            particles_.pop_back();
        } else {
            ++i;
        }
    }
    if (!emitting_) return;
    emitCarry_ += emissionRate * dt;
    // Only whole particles are emitted and the fraction carries over: 30 per second at dt 0.05
    // gives 1.5, so one now and 0.5 kept, then two on the next step. Particles refused at the cap
    // are still subtracted, so no backlog builds up.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

Vector3 ParticleSystem::EmissionDirection() {
    Vector3 d = transform()->TransformDirection(localDirection).Normalized();
    // A zero direction cannot be normalised, so it falls back to straight down.
    if (d == Vector3{}) d = Vector3::down();
    if (spreadAngle <= 0.0f) return d;
    Random& rng = random();
    // Uniform over the spherical cap of the cone.
    float cosMax = std::cos(spreadAngle * Mathf::Deg2Rad);
    // Area on a sphere grows evenly with the cosine, so the cosine is drawn rather than the angle,
    // which would crowd the centre. A spreadAngle of 60 draws from 0.5 to 1.
    float cosT = Mathf::Lerp(1.0f, cosMax, rng.value());
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = rng.Range(0.0f, 2.0f * Mathf::PI);
    Vector3 u, v;
    Basis(d, u, v);
    return d * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
}

void ParticleSystem::EmitOne() {
    Random& rng = random();
    Particle p;
    p.position = transform()->position();
    if (emitterRadius > 0.0f) {
        Vector3 u, v;
        // The start disc lies at right angles to the emission axis.
        Basis(transform()->TransformDirection(localDirection).Normalized(), u, v);
        Vector2 c = rng.insideUnitCircle() * emitterRadius;
        p.position += u * c.x + v * c.y;
    }
    // A startSpeed of 20 with variance 0.2 gives speeds from 16 to 24.
    float speed = startSpeed * (1.0f + rng.Range(-startSpeedVariance, startSpeedVariance));
    p.velocity = EmissionDirection() * speed;
    p.lifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Step(Particle& p, float dt, bool& dead) {
    p.age += dt;
    Vector3 from = p.position;
    p.velocity += gravity * dt;
    Vector3 to = from + p.velocity * dt;
    // Stored before the sweep because Sweep overwrites it when the particle bounces.
    p.position = to;
    // A particle that survives its contact falls through to the age test below.
    if (collisionEnabled && Sweep(p, from, to) && killOnCollision) {
        dead = true;
        return;
    }
    dead = p.age >= p.lifetime;
}

bool ParticleSystem::Sweep(Particle& p, Vector3 from, Vector3 to) {
    Vector3 step = to - from;
    float length = step.Magnitude();
    if (length <= 0.0f || !scene()) return false;
    RaycastHit hit;
    // Limiting the ray to the step's length finds only contacts made during this step.
    if (!Physics::Raycast(*scene(), Ray(from, step), hit, length, collisionMask)) return false;
    // Reported before the bounce, so handlers see the incoming velocity.
    Report({hit.point, hit.normal, p.velocity, hit.collider});
    if (!killOnCollision) {
        // Reflect off the surface and rest just above it.
        float into = Vector3::Dot(p.velocity, hit.normal);
        // Only the part along the normal changes: with bounce 0.3 and into = -10 it becomes -10 +
        // 13 = 3. Motion along the surface is kept.
        p.velocity = p.velocity - hit.normal * ((1.0f + bounce) * into);
        p.position = hit.point + hit.normal * 0.001f;
    }
    return true;
}

void ParticleSystem::Report(const ParticleCollision& c) {
    collisions_.push_back(c);
    ++totalCollisions_;
    // By index: a handler may remove itself.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        // Called through a copy, so the function object outlives its own removal or a reallocation
        // of handlers_ during the call.
        CollisionHandler h = handlers_[i].second;
        if (h) h(c);
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // With startSize 2 and endSizeMultiplier 0.5, a particle at half its life measures 2 * 0.75 =
    // 1.5.
    return p.startSize * Mathf::Lerp(1.0f, endSizeMultiplier, Mathf::Clamp01(p.NormalizedAge()));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.startColor;
    c.a *= Mathf::Lerp(1.0f, endAlphaMultiplier, Mathf::Clamp01(p.NormalizedAge()));
    return c;
}

ParticleSystem::HandlerId ParticleSystem::AddCollisionHandler(CollisionHandler handler) {
    // Ids count up and are not reused, so an old id cannot remove a later handler.
    HandlerId id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void ParticleSystem::RemoveCollisionHandler(HandlerId id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

} // namespace engine
