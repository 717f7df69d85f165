// The key light's shadow box: what casts into it, and how it is fitted round casters over receivers.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShadowFit.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Applies the light matrix without a perspective divide, which is enough as long as the fitted
// projection is a box and not a frustum.
Vector3 Clip(const Matrix4x4& m, Vector3 p) { return m.MultiplyPoint3x4(p); }

// Tests against the closed cube from -1 to 1 on all three axes, depth included, so a point lying
// exactly on a face still counts as inside.
bool Inside(Vector3 c) { return std::fabs(c.x) <= 1.0f && std::fabs(c.y) <= 1.0f && std::fabs(c.z) <= 1.0f; }

} // namespace

TEST(ShadowFit, TheBoxHoldsTheCastersAndTheReceiversBelowThemAndNoMore) {
    const Vector3 down{0, 1, 0}; // towards the light: straight up
    const Bounds tree({0, 50, 0}, {40, 100, 40});
    // The ground reaches 150 units to each side with its top at y = 0, while the tree spans only
    // 20 to each side, so a box fitted to the wrong one is easy to tell apart.
    const Bounds ground({0, -5, 0}, {300, 10, 300});
    Matrix4x4 m;
    ASSERT_TRUE(ShadowFit::FitLight(down, tree, ground, m));
    // Two opposite tree corners, one corner at the tree's foot, and a point at the ground's lowest
    // level: the box has to reach down through the receiver to y = -10 and not stop where the tree
    // ends.
    for (Vector3 p : {tree.min(), tree.max(), Vector3{20, 0, -20}, Vector3{0, -10, 0}})
        EXPECT_TRUE(Inside(Clip(m, p))) << p.x << " " << p.y << " " << p.z;
    // Across the light it is the tree's width, not the ground's: texels go where shadows fall.
    EXPECT_FALSE(Inside(Clip(m, {100, 0, 0})));
    // Nearer the light means less depth.
    EXPECT_LT(Clip(m, {0, 100, 0}).z, Clip(m, {0, 0, 0}).z);
    // A caster off to the side of every receiver casts onto nothing.
    EXPECT_FALSE(ShadowFit::FitLight(down, Bounds({500, 50, 0}, {10, 10, 10}), ground, m));
    // A slanted light still holds every caster corner.
    ASSERT_TRUE(ShadowFit::FitLight(Vector3(0.4f, 0.8f, -0.45f).Normalized(), tree, ground, m));
    // Each bit of i picks the low or high side of one axis, so 0 to 7 visits all corners: i = 5
    // (binary 101) gives (20, 0, 20).
    for (int i = 0; i < 8; ++i) {
        const Vector3 a = tree.min(), b = tree.max();
        EXPECT_TRUE(Inside(Clip(m, {(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z})));
    }
}

TEST(ShadowFit, CastersAreTheOpaqueRenderersThatCastAndShadowsNeedAReceiverAndALight) {
    Scene scene;
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    auto add = [&](const char* name, const char* shader, Vector3 at, bool casts, bool receives) {
        SceneObject* o = scene.CreateObject(name);
        o->transform()->SetPosition(at);
        o->AddComponent<MeshFilter>(MeshBuilder::Sphere(1.0f, 4, 6));
        auto m = std::make_shared<Material>(shader);
        if (receives) m->SetFloat("_ReceiveShadows", 1.0f);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMaterial(m);
        r->castShadows = casts;
        return r;
    };
    // The ground receives but does not cast, so it can never be the single caster counted below.
    MeshRenderer* ground = add("Ground", Shaders::Soil, {0, 0, 0}, false, true);
    ground->transform()->SetLocalScale({20, 0.1f, 20});
    MeshRenderer* trunk = add("Trunk", Shaders::Lit, {0, 5, 0}, true, false);
    // Glass and cards have castShadows set, so only their shader can keep them out of the pass;
    // the hidden sphere has the trunk's shader, so only its flag can.
    add("Glass", Shaders::Transparent, {1, 5, 0}, true, false);
    add("Cards", Shaders::LeafCards, {-1, 5, 0}, true, false);
    add("Hidden", Shaders::Lit, {2, 5, 0}, false, false);
    RenderWorld& world = scene.Service<RenderWorld>();
    PassLighting lighting;
    lighting.toLight = {0, 1, 0};
    // One ShadowFit serves every Collect below, so each call must also clear what an earlier one
    // left enabled.
    ShadowFit fit;
    fit.Collect(world, *camera, lighting);
    EXPECT_FALSE(fit.pass().enabled) << "no light in the scene";
    scene.CreateObject("Sun")->AddComponent<Light>();
    fit.Collect(world, *camera, lighting);
    ASSERT_TRUE(fit.pass().enabled);
    ASSERT_EQ(fit.pass().casters.size(), 1u);
    EXPECT_EQ(fit.pass().casters[0].mesh, trunk->ResolveMesh());
    ground->SetEnabled(false);
    fit.Collect(world, *camera, lighting);
    EXPECT_FALSE(fit.pass().enabled) << "nothing to catch the shadow";
    ground->SetEnabled(true);
    // Light, caster and receiver are all in place again here, so the setting alone has to switch
    // the pass off.
    world.settings.shadows = false;
    fit.Collect(world, *camera, lighting);
    EXPECT_FALSE(fit.pass().enabled);
}
