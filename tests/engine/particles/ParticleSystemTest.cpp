/*
 * Runs particle systems inside a small scene and checks emission, motion, collision reports and
 * the billboard mesh. Some tests step the whole scene, which also triggers play-on-awake, while
 * others call Simulate directly to control one exact time step. Each step ages and moves the live
 * particles and, with collisions enabled, sweeps their paths against colliders, tells the handlers
 * and removes the particles that landed. The renderer then builds its quads from the particles
 * still alive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// Gives each test a fresh scene, with an emitter whose defaults leave gravity as the only
// influence. Tests then switch on just the setting they examine.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* MakeEmitter(Vector3 at) {
        SceneObject* o = scene.CreateObject("Stream");
        o->transform()->SetPosition(at);
        auto* ps = o->AddComponent<ParticleSystem>();
        // With no spread and no starting speed, particles fall straight down from the emitter, so
        // landing times follow from its height alone.
        ps->spreadAngle = 0.0f;
        ps->startSpeed = 0.0f;
        ps->gravity = {0.0f, -10.0f, 0.0f};
        // Far longer than these tests run, so a particle that disappears has hit something or been
        // cleared, unless the test shortens its life.
        ps->startLifetime = 100.0f;
        return ps;
    }
    // A slab whose top face lies at y = 0.
    BoxCollider* MakeFloor(int layer, Vector3 centre = {0, -0.5f, 0}) {
        SceneObject* o = scene.CreateObject("Floor");
        o->SetLayer(layer);
        o->transform()->SetPosition(centre);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {100.0f, 1.0f, 100.0f};
        return box;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }

    Scene scene;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateCarryingFractionsAndStopsAtTheCap) {
    ParticleSystem* ps = MakeEmitter({0, 10, 0});
    ps->emissionRate = 25.0f; // 0.5 per 0.02 s frame
    ps->Play();
    Frames(10, 0.02f);
    // Half a particle per frame must carry over: 10 frames give 5, whereas rounding down every
    // frame would give none.
    EXPECT_EQ(ps->particleCount(), 5u);
    ps->maxParticles = 7;
    Frames(50, 0.02f);
    // Another 50 frames would add 25 particles, but the cap holds the count at 7.
    EXPECT_EQ(ps->particleCount(), 7u);

    ParticleSystem* fountain = MakeEmitter({5, 10, 0});
    fountain->playOnAwake = true; // set after adding, as content does
    // Setting the flag starts nothing by itself; the first scene step acts on it.
    EXPECT_FALSE(fountain->isEmitting());
    Frames(1, 0.02f);
    EXPECT_TRUE(fountain->isEmitting());
}

TEST_F(ParticleSystemTest, FallsUnderGravityAndDiesAtTheEndOfItsLifetime) {
    ParticleSystem* ps = MakeEmitter({0, 10, 0});
    ps->startLifetime = 1.0f;
    ps->Emit(1);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1u);
    // Semi-implicit Euler in one step: v = -5, y = 10 - 2.5.
    EXPECT_NEAR(ps->particles()[0].position.y, 7.5f, 1e-4f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -5.0f, 1e-4f);
    // The age reaches 0.99, just short of the 1 s lifetime, and the next step takes it to 1.01.
    ps->Simulate(0.49f);
    EXPECT_EQ(ps->particleCount(), 1u);
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmissionConeStaysWithinItsAngleAroundTheObjectsDirection) {
    ParticleSystem* ps = MakeEmitter({0, 0, 0});
    ps->gameObject()->transform()->SetEulerAngles({0, 0, 90}); // local down turns to +x
    ps->spreadAngle = 10.0f;
    ps->startSpeed = 1.0f;
    ps->Emit(200);
    float minCos = 1.0f;
    // The speed is 1 and no step has run, so velocity is a unit vector and its dot product with +x
    // is the cosine of the angle off the axis. The smallest cosine marks the widest particle.
    for (const Particle& p : ps->particles()) minCos = std::min(minCos, Vector3::Dot(p.velocity, {1, 0, 0}));
    EXPECT_GE(minCos, std::cos(10.0f * Mathf::Deg2Rad) - 1e-4f);
    EXPECT_LT(minCos, std::cos(5.0f * Mathf::Deg2Rad)) << "the draws spread out over the cone";
}

TEST_F(ParticleSystemTest, FastParticlesAreSweptSoTheyCannotTunnelThroughAThinCollider) {
    ParticleSystem* ps = MakeEmitter({0, 10, 0});
    ps->collisionEnabled = true;
    ps->startSpeed = 1000.0f; // 333 units in one capped frame
    MakeFloor(0);
    std::vector<ParticleCollision> seen;
    ps->AddCollisionHandler([&](const ParticleCollision& c) { seen.push_back(c); });
    ps->Emit(1);
    // The particle would end more than 300 units below a slab 1 unit thick. Testing only its end
    // position would miss the floor, so the whole path has to be checked.
    ps->Simulate(1.0f / 3.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(seen[0].normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(ps->particleCount(), 0u) << "a particle ends where it lands";
    EXPECT_EQ(ps->lastCollisions().size(), 1u);
    ps->Simulate(0.1f);
    EXPECT_TRUE(ps->lastCollisions().empty()) << "reports belong to the step that made them";
}

TEST_F(ParticleSystemTest, CollisionMaskChoosesWhichLayersStopTheStream) {
    ParticleSystem* ps = MakeEmitter({0, 10, 0});
    ps->collisionEnabled = true;
    ps->collisionMask = Physics::LayerBit(3);
    MakeFloor(5, {0, 4.5f, 0}); // a slab on another layer, in the way
    BoxCollider* soil = MakeFloor(3);
    Collider* hitCollider = nullptr;
    ps->AddCollisionHandler([&](const ParticleCollision& c) { hitCollider = c.collider; });
    ps->Emit(1);
    // Two seconds in total; a fall of 10 units at 10 units/s² takes about 1.4 s.
    Frames(60, 1.0f / 30.0f);
    EXPECT_EQ(hitCollider, soil);
}

TEST_F(ParticleSystemTest, StopLetsTheAirborneParticlesLandAndClearRemovesThem) {
    ParticleSystem* ps = MakeEmitter({0, 5, 0});
    ps->collisionEnabled = true;
    ps->emissionRate = 100.0f;
    MakeFloor(0);
    ps->Play();
    // About 10 particles come out in 0.1 s, and the floor is a full second's fall away, so none
    // has landed when Stop is called.
    Frames(5, 0.02f);
    ps->Stop();
    size_t airborne = ps->particleCount();
    ASSERT_GT(airborne, 0u);
    // Stop ends emission only. The system counts as playing until its last particle is gone.
    EXPECT_TRUE(ps->isPlaying());
    uint64_t before = ps->totalCollisions();
    Frames(100, 0.02f);
    // Every particle in flight at the Stop must land exactly once, and no new ones may appear.
    EXPECT_EQ(ps->totalCollisions() - before, airborne);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    Frames(3, 0.02f);
    ps->Stop();
    // Unlike the run above, no step follows: clearing a stopped system ends playing at once.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RemovedHandlerHearsNothingMore) {
    ParticleSystem* ps = MakeEmitter({0, 1, 0});
    ps->collisionEnabled = true;
    MakeFloor(0);
    int calls = 0;
    auto id = ps->AddCollisionHandler([&](const ParticleCollision&) { ++calls; });
    ps->Emit(1);
    // A fall of 1 unit takes about 0.45 s, so these 0.6 s are enough to land. The same wait after
    // the removal shows that the silence isn't just a particle still in the air.
    Frames(30, 0.02f);
    EXPECT_EQ(calls, 1);
    ps->RemoveCollisionHandler(id);
    ps->Emit(1);
    Frames(30, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ParticleSystemTest, RendererBuildsOneCameraFacingQuadPerParticleFarthestFirst) {
    ParticleSystem* ps = MakeEmitter({0, 0, 0});
    auto* r = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
    ps->startSize = 2.0f;
    ps->endSizeMultiplier = 0.5f;
    ps->startColor = Color(0.2f, 0.4f, 1.0f, 0.8f);
    // With no live particles there is no mesh to draw, so callers must expect null.
    EXPECT_EQ(r->BuildMesh({0, 0, -10}, Vector3::up()), nullptr);
    // Without gravity the first particle moves only along +z and reaches z = 1 after a second.
    // That puts it 11 from the camera, against 10 for the second.
    ps->gravity = {};
    ps->startSpeed = 1.0f;
    ps->localDirection = {0, 0, 1};
    ps->Emit(1);
    ps->Simulate(1.0f);
    ps->Emit(1); // the second one stays at the origin, nearer the camera at z = -10
    const Mesh* mesh = r->BuildMesh({0, 0, -10}, Vector3::up());
    ASSERT_NE(mesh, nullptr);
    // Each quad takes 4 vertices and 6 indices, so two particles give 8 and 12.
    ASSERT_EQ(mesh->vertexCount(), 8u);
    EXPECT_EQ(mesh->triangles().size(), 12u);
    EXPECT_NEAR(mesh->vertices()[0].z, 1.0f, 1e-4f) << "the farther quad is drawn first";
    // Edge of the first quad: its size at 1/100 of its life, facing -z.
    float edge = (mesh->vertices()[1] - mesh->vertices()[0]).Magnitude();
    EXPECT_NEAR(edge, ps->SizeOf(ps->particles()[0]), 1e-4f);
    EXPECT_NEAR(mesh->normals()[0].z, -1.0f, 1e-4f);
    std::vector<ParticleBillboard> b = r->Billboards();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[1].color.a, 0.8f, 1e-4f);
}

} // namespace
