// A headless garden for the care tests: a soil slab tagged "Dirt" on the soil layer with its top
// at y = 0, a main camera looking down at it, an audio manager with the care sounds, and the care
// objects built from the real content file.
#pragma once

#include <memory>
#include <string>

#include "care/CareContent.h"
#include "care/WaterManager.h"
#include "core/audio/AudioManager.h"
#include "core/shared/FloatVar.h"
#include "core/audio/StoredAudio.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace CareTest {

inline constexpr int kSoilLayer = 8;

inline nlohmann::json Content() {
    static const nlohmann::json content = Verdane::CareContent::ReadFile(VERDANE_CONTENT_DIR "/care/care.json");
    return content;
}

/// A fresh ranged level so that no test sees another's water.
inline std::shared_ptr<TarnwickCore::FloatVar> FreshLevel(float a_fValue) {
    return std::make_shared<TarnwickCore::FloatVar>(
        a_fValue, TarnwickCore::MinMaxFloat(TarnwickCore::FloatRef(0.0f), TarnwickCore::FloatRef(1.0f)));
}

/// A slab whose top face is at y = top, tagged "Dirt", with a soil material.
inline engine::SceneObject* AddSoil(engine::Scene& scene, float halfWidth = 100.0f, float top = 0.0f,
                                    engine::Vector3 centre = {}) {
    engine::SceneObject* soil = scene.CreateObject("Soil");
    soil->SetTag("Dirt");
    soil->SetLayer(kSoilLayer);
    soil->transform()->SetPosition({centre.x, top - 1.0f, centre.z});
    soil->AddComponent<engine::BoxCollider>()->size = {2.0f * halfWidth, 2.0f, 2.0f * halfWidth};
    soil->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>(engine::Shaders::Soil));
    return soil;
}

inline engine::Camera* AddCamera(engine::Scene& scene) {
    engine::SceneObject* o = scene.CreateObject("Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition({0.0f, 120.0f, -120.0f});
    o->transform()->LookAt({0.0f, 0.0f, 0.0f});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetPixelSize(800, 600);
    return camera;
}

/// An audio manager with silent one-second groups for the named sounds.
inline TarnwickCore::AudioManager* AddAudio(engine::Scene& scene, std::initializer_list<const char*> names) {
    engine::SceneObject* root = scene.CreateObject("Audio");
    for (const char* name : names) {
        engine::SceneObject* group = scene.CreateObject(name, root->transform());
        engine::SceneObject* variation = scene.CreateObject(std::string(name) + "_0", group->transform());
        auto* source = variation->AddComponent<engine::AudioSourceComponent>();
        source->Source().SetClip(std::make_shared<const engine::AudioClip>(
            std::string(name) + "_0", std::vector<int16_t>(2 * engine::AudioClip::kSampleRate, 0)));
        group->AddComponent<TarnwickCore::StoredAudio>(TarnwickCore::AudioType::SFX,
                                                       TarnwickCore::GroupSelectionType::ONLYFIRST);
    }
    return root->AddComponent<TarnwickCore::AudioManager>();
}

} // namespace CareTest
