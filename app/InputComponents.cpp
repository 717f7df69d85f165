/*
 * Turns the backdrop plane, places the water tool's aim ring, fills the level gauge and ends
 * particle bursts. The components do not call one another. The first three work out their result
 * afresh in LateUpdate from the camera, pointer, tool or water level, so nothing needs resetting
 * when the tool changes.
 */
#include "InputComponents.h"

#include "engine/input/InputState.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "input/UserInput.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/TimeManager.h"

namespace VerdaneApp {

void BackdropFacer::LateUpdate() {
    engine::Camera* camera = scene()->mainCamera();
    if (!camera) return;
    // The camera's forward points into the scene, so its negative points back at the viewer:
    // looking along +z gives (0, 0, -1).
    const engine::Vector3 towards = -camera->transform()->forward();
    transform()->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), towards));
}

bool WaterAimRing::Show(bool a_bOn) {
    // Switches the renderers and not the object, which must stay active for its LateUpdate to
    // bring the ring back.
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(a_bOn);
    return a_bOn;
}

void WaterAimRing::LateUpdate() {
    const Verdane::UserInput* input = Verdane::UserInput::Instance();
    const Verdane::TimeManager* clock = Verdane::TimeManager::Instance();
    engine::InputState& in = scene()->input();
    const bool pointing = followHover || in.GetMouseButton(0);
    // No input component means no ring, while a missing clock counts as normal growth.
    const bool waterMode = input && input->oInputMode() == Verdane::InputMode::Water &&
                           input->oSelectedObjectType == Verdane::ObjectType::None &&
                           (!clock || clock->oGrowthMode == Verdane::GrowthMode::Normal);
    engine::Camera* camera = scene()->mainCamera();
    if (!waterMode || !pointing || !camera) return static_cast<void>(Show(false));
    const engine::Vector2 p{in.mousePosition().x, in.mousePosition().y};
    // Checked before the ray, so the ring does not show through a button.
    if (const engine::EventSystem* events = engine::EventSystem::Current(*scene()); events && events->IsPointerOverUIAt(p))
        return static_cast<void>(Show(false));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(*scene(), camera->ScreenPointToRay(in.mousePosition()), hit, engine::Mathf::Infinity, soilMask))
        return static_cast<void>(Show(false));
    transform()->SetPosition(hit.point + engine::Vector3::up() * lift);
    Show(true);
}

void WaterLevelGauge::LateUpdate() {
    engine::Image* bar = fill.Get();
    if (!bar) return;
    const float level = Verdane::BonsaiGlobal::CurrentWaterLevel();
    bar->fillAmount = level;
    // A level exactly at lowLevel still shows the normal colour.
    bar->color = level < lowLevel ? lowColour : colour;
}

void ParticleBurst::Start() {
    if (auto* particles = GetComponentInChildren<engine::ParticleSystem>()) particles->Emit(count);
}

void ParticleBurst::LateUpdate() {
    auto* particles = GetComponentInChildren<engine::ParticleSystem>();
    // An object without a particle system is removed here too.
    if (!particles || !particles->isPlaying()) scene()->Destroy(gameObject());
}

} // namespace VerdaneApp
