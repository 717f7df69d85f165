/*
 * Builds the lock marker from a body mesh and a shackle mesh and registers a template that
 * assembles them under one root with an Animator. The curves set in SetUpAnimator address the two
 * children by kBody and kShackle, the names the template gives them, so both sides must agree.
 * Geometry and curves also share the hinge and height constants: the shackle mesh has its hinge
 * leg on its own y axis, which lets a plain EulerY curve swing it open.
 */
#include "decoration/models/LockMarker.h"

#include <cmath>

#include "decoration/models/DecorationTemplates.h"
#include "decoration/models/ModelParts.h"
#include "decoration/models/WorldSizeKeeper.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane::Models::LockMarker {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::Keyframe;
using engine::Vector3;

// The shut shackle's place on the body: its right leg is the hinge it swings open about.
constexpr float kHingeX = 0.15f, kBodyTop = 0.06f, kOpenLift = 0.14f, kOpenSwing = 180.0f;

// w and h are half sizes and k is the corner cut, giving eight points in a fixed order so that two
// sections can be lofted point to point. With 0.25, 0.21 and 0.06 the outline starts at (0.19,
// -0.21) and goes on to (0.25, -0.15).
std::vector<Vector3> RoundedRect(float w, float h, float k, float z) {
    return {{w - k, -h, z}, {w, -h + k, z}, {w, h - k, z},   {w - k, h, z},
            {-w + k, h, z}, {-w, h - k, z}, {-w, -h + k, z}, {-w + k, -h, z}};
}

std::shared_ptr<engine::Mesh> BodyMesh(const ModelPalette& p) {
    ModelKit kit;
    // Lowers the body by its half height of 0.21 so that its top face sits at kBodyTop.
    kit.SetPlacement(engine::Matrix4x4::Translate({0, kBodyTop - 0.21f, 0}));
    kit.Loft({RoundedRect(0.25f, 0.21f, 0.06f, -0.1f), RoundedRect(0.25f, 0.21f, 0.06f, 0.1f)}, p("brass"));
    // The dark band is slightly wider and deeper than the body, 0.262 against 0.25 and 0.105
    // against 0.1, so it stands proud instead of sharing the body's faces.
    kit.Loft({RoundedRect(0.262f, 0.03f, 0.01f, -0.105f), RoundedRect(0.262f, 0.03f, 0.01f, 0.105f)},
             p("brassDark"));
    for (float side : {-1.0f, 1.0f}) {
        // A keyhole on both faces: the marker may be turned either way to the camera.
        kit.Rock({0, 0.02f, side * 0.1f}, {0.045f, 0.045f, 0.012f}, 3, 0.0f, p("keyhole"), Color::clear(),
                 2.0f, 1);
        kit.Box({0, -0.05f, side * 0.1f}, {0.03f, 0.09f, 0.02f}, p("keyhole"));
    }
    kit.ResetPlacement();
    return kit.Finish(0.03f, 5)[0];
}

std::shared_ptr<engine::Mesh> ShackleMesh(const ModelPalette& p) {
    ModelKit kit;
    std::vector<Vector3> path = {{0, -0.08f, 0}, {0, 0.1f, 0}};
    // Only the inner points of the half circle: its ends at 0 and PI are the tops of the two legs,
    // added before and after. Step 4 is the crown at (-0.15, 0.25).
    for (int i = 1; i < 8; ++i) {
        float a = engine::Mathf::PI * i / 8.0f;
        path.push_back({-kHingeX + std::cos(a) * kHingeX, 0.1f + std::sin(a) * kHingeX, 0});
    }
    path.push_back({-2.0f * kHingeX, 0.1f, 0});
    path.push_back({-2.0f * kHingeX, -0.08f, 0});
    kit.Tube(path, {0.04f}, 8, p("steel"));
    return kit.Finish(0.02f, 7)[0];
}

AnimationCurve Hold(float v) {
    return AnimationCurve::Constant(0.0f, 1.0f, v);
}

} // namespace

void SetUpAnimator(engine::Animator& a_oAnimator) {
    const std::string shackle = kShackle, body = kBody;
    const float open = kBodyTop + kOpenLift;
    // Stays raised until 0.2, drops slightly below rest at 0.3, bounces and settles at 0.42. The
    // swing shuts by 0.24, early in the drop, so the free leg comes down over its hole.
    AnimationCurve lockLift({{0.0f, open},
                             {0.2f, open},
                             {0.3f, kBodyTop - 0.015f},
                             {0.36f, kBodyTop + 0.01f},
                             {0.42f, kBodyTop}});
    AnimationCurve lockSwing({{0.0f, kOpenSwing}, {0.18f, -6.0f}, {0.24f, 0.0f}});
    // The body swells just after the shackle reaches its lowest point at 0.3, so the pulse reads
    // as the click.
    AnimationCurve lockClick({{0.0f, 1.0f}, {0.29f, 1.0f}, {0.34f, 1.16f}, {0.5f, 1.0f}});
    AnimationCurve openLift({{0.0f, kBodyTop}, {0.1f, open + 0.03f}, {0.18f, open}});
    // Waits until 0.14, after the lift has peaked. The legs reach 0.08 below the shackle's origin,
    // so a lift of 0.14 leaves them 0.06 above the body, free to turn.
    AnimationCurve openSwing({{0.0f, 0.0f}, {0.14f, 0.0f}, {0.38f, kOpenSwing + 12.0f}, {0.55f, kOpenSwing}});
    AnimationCurve openPop({{0.0f, 1.0f}, {0.07f, 1.12f}, {0.25f, 1.0f}});
    // Each state drives the same three properties, so none keeps a value from the state before.
    // Locked ends in the pose Idle holds, and 0.5 and 0.55 match the last key times of lockClick
    // and openSwing.
    a_oAnimator.states = {
        {"Idle",
         1.0f,
         true,
         "",
         {{shackle, AnimatedProperty::PositionY, Hold(kBodyTop)},
          {shackle, AnimatedProperty::EulerY, Hold(0.0f)},
          {body, AnimatedProperty::UniformScale, Hold(1.0f)}}},
        {"Locked",
         0.5f,
         false,
         "",
         {{shackle, AnimatedProperty::PositionY, lockLift},
          {shackle, AnimatedProperty::EulerY, lockSwing},
          {body, AnimatedProperty::UniformScale, lockClick}}},
        {"Unlocked",
         0.55f,
         false,
         "",
         {{shackle, AnimatedProperty::PositionY, openLift},
          {shackle, AnimatedProperty::EulerY, openSwing},
          {body, AnimatedProperty::UniformScale, openPop}}},
    };
    a_oAnimator.defaultState = "Idle";
}

void Register(engine::Resources& a_oResources, const std::string& a_sPath, const ModelPalette& a_palette) {
    auto bodyMesh = BodyMesh(a_palette);
    auto shackleMesh = ShackleMesh(a_palette);
    auto material = DecorationTemplates::MakeMaterial(Surface::Body);
    const std::string name = engine::Resources::LastPart(a_sPath);
    // The lambda copies the shared pointers, so the meshes and material outlive this function and
    // are built once, not for each marker.
    a_oResources.AddTemplate(a_sPath, [=](engine::Scene& scene, engine::Transform* parent) {
        engine::SceneObject* root = scene.CreateObject(name, parent);
        engine::SceneObject* b = scene.CreateObject(kBody, root->transform());
        b->AddComponent<engine::MeshFilter>(bodyMesh);
        b->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
        engine::SceneObject* s = scene.CreateObject(kShackle, root->transform());
        // The shut pose, the same height Idle holds. No curve drives x, so the hinge offset set
        // here stays.
        s->transform()->SetLocalPosition({kHingeX, kBodyTop, 0});
        s->AddComponent<engine::MeshFilter>(shackleMesh);
        s->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
        SetUpAnimator(*root->AddComponent<engine::Animator>());
        root->AddComponent<WorldSizeKeeper>();
        return root;
    });
}

} // namespace Verdane::Models::LockMarker
