/*
 * Builds the scene's living extras at start and returns pointers to their managers. Creature rigs
 * are read from the content folder and registered with the scene's resources. The passive
 * decoration manager and the unlock manager then get an object each, the latter with its timed
 * list and a shimmer template made in code. In trailer mode one more object ties together the
 * camera rig, the weed spawning, an indicator in view and a click sound.
 */
#include "AmbienceAssembly.h"

#include <cmath>
#include <map>

#include "SceneAssembly.h"
#include "ambience/CreatureRigs.h"
#include "ambience/ParticleBurst.h"
#include "ambience/ParticleSystemAutoDestroyer.h"
#include "ambience/Rotate.h"
#include "ambience/TrailerScript.h"
#include "care/WeedSpawning.h"
#include "decoration/CreatureTemplates.h"
#include "decoration/ObjectUnlockManager.h"
#include "decoration/PassiveDecorationManager.h"
#include "decoration/TimedDecorations.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace VerdaneApp {

using namespace engine;

namespace {

// Joins two folders by creature name: the styles under creatures give the presence times, those
// under ambience/creatures the rigs themselves. A name that occurs twice among the styles keeps
// the times read last, since its map entry is overwritten.
void RegisterRigs(Scene& scene, const std::string& contentDir) {
    std::map<std::string, Verdane::CreatureRig::Presence> presence;
    for (const Verdane::CreatureStyle& style : Verdane::CreatureTemplates::ReadFolder(contentDir + "/creatures"))
        presence[style.name] = {style.fTimeFor100PercentActive, style.fTimeBetweenRecheck};
    const std::vector<Verdane::CreatureRig> rigs = Verdane::CreatureRig::ReadFolder(contentDir + "/ambience/creatures");
    Verdane::CreatureRig::Register(scene.resources(), rigs, presence);
    PlatformLog::Get().Info("Registered " + std::to_string(rigs.size()) + " creature rigs");
}

// A soft round mote, brightest in the middle, on a clear ground.
std::shared_ptr<Texture> MakeMoteTexture(int size) {
    auto t = std::make_shared<Texture>(size, size, Color32{255, 255, 255, 0});
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the middle in units of the half-width c: 0 at the centre, 1 at the
            // middle of an edge, about 1.41 in a corner. Size has to be at least 2, because c is
            // the divisor.
            const float r = std::hypot((x - c) / c, (y - c) / c);
            // Clamping cuts the square to a disc, and squaring the falloff softens its rim. With
            // size 32, c is 15.5 and the four middle pixels get r of about 0.046 and alpha 232,
            // while r of 0.5 gives 64 and a corner 0.
            const float a = Mathf::Clamp01(1.0f - r);
            t->SetPixel(x, y, {255, 250, 225, static_cast<uint8_t>(std::lround(255.0f * a * a))});
        }
    t->Apply();
    return t;
}

// A passive unlock appears in a shimmer: warm motes drifting up and fading where it first shows,
// gone with their last mote.
engine::Template UnlockShimmer() {
    // Made once and captured by the build function, so the shimmers built from this template share
    // one texture, which lives at least as long as the template.
    auto texture = MakeMoteTexture(32);
    engine::Template t;
    t.path = "Prefabs/Effects/UnlockShimmer";
    t.name = "UnlockShimmer";
    t.build = [texture](Scene& scene, Transform* parent) {
        SceneObject* o = scene.CreateObject("UnlockShimmer", parent);
        auto* particles = o->AddComponent<ParticleSystem>();
        particles->emitterRadius = 9.0f;
        particles->spreadAngle = 70.0f;
        particles->localDirection = Vector3::up();
        particles->startSpeed = 10.0f;
        particles->startSpeedVariance = 0.6f;
        particles->startLifetime = 1.6f;
        particles->startSize = 3.4f;
        particles->endSizeMultiplier = 0.4f;
        // Gold rather than pale: the motes rise against a light sky.
        particles->startColor = {1.0f, 0.78f, 0.28f, 1.0f};
        particles->endAlphaMultiplier = 0.0f;
        particles->gravity = {0.0f, 4.0f, 0.0f};
        o->AddComponent<Verdane::ParticleBurst>()->iCount = 36;
        auto* r = o->AddComponent<ParticleSystemRenderer>();
        r->castShadows = false;
        if (r->material()) r->material()->SetTexture("_MainTex", texture);
        o->AddComponent<Verdane::ParticleSystemAutoDestroyer>();
        return o;
    };
    return t;
}

// A short high click, for keeping footage in step with the turntable.
std::shared_ptr<const AudioClip> MakeClick() {
    // A twenty-fifth of a second, 40 ms. By then the decay has reached exp(-3.6), about 0.027, so
    // the tone ends near silence and not on an audible cut. Each value is written twice, hence the
    // 2 * n floats.
    const int n = AudioClip::kSampleRate / 25;
    std::vector<float> samples(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const float v = 0.5f * std::sin(2.0f * Mathf::PI * 1760.0f * t) * std::exp(-t * 90.0f);
        samples[static_cast<size_t>(2 * i)] = samples[static_cast<size_t>(2 * i + 1)] = v;
    }
    return AudioClip::FromFloat("TrailerClick", samples);
}

// The marker sits low in the middle of the view, so it is in every frame the camera films.
void MakeRotationIndicator(Scene& scene, Verdane::TrailerScript& trailer, Camera* camera) {
    SceneObject* marker = scene.CreateObject(Verdane::TrailerScript::kIndicatorName, trailer.transform());
    auto material = std::make_shared<Material>(Shaders::Lit);
    material->SetName("RotationIndicator");
    material->SetColor("_Color", Color::white());
    material->SetFloat("_Emission", 1.0f);
    marker->AddComponent<MeshFilter>(MeshBuilder::Sphere(1.0f, 6, 10));
    marker->AddComponent<MeshRenderer>()->SetMaterial(material);
    if (camera) {
        // The marker is a child of the trailer's object, so hanging that object on the camera
        // carries the marker along as the rig turns. Without a camera both stay where they were
        // made.
        trailer.transform()->SetParent(camera->transform(), false);
        const float halfHeight = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        // At depth 2 the view reaches 2 * halfHeight down from its middle, and the marker sits at
        // 85 percent of that. A field of view of 60 degrees gives halfHeight 0.577, so y is about
        // -0.98 against a lower edge at -1.15.
        marker->transform()->SetLocalPosition({0.0f, -0.85f * halfHeight * 2.0f, 2.0f});
        marker->transform()->SetLocalScale(Vector3::one() * 0.03f);
    }
    marker->SetActive(false);
    SceneObject* audio = scene.CreateObject(Verdane::TrailerScript::kRotationAudioName);
    audio->AddComponent<AudioSourceComponent>()->Source().SetClip(MakeClick());
}

Verdane::TrailerScript* MakeTrailer(Scene& scene, GardenScene& garden) {
    SceneObject* o = scene.CreateObject(Verdane::TrailerScript::kObjectName);
    auto* trailer = o->AddComponent<Verdane::TrailerScript>();
    // The turntable turns the view round the tree: the camera rig, whose own orbit sits below it.
    if (SceneObject* turntable = garden.rig.root) {
        // Added switched off, so the rig stands still until the turntable is started.
        turntable->AddComponent<Verdane::Rotate>()->SetEnabled(false);
        trailer->oRotater = turntable;
    }
    trailer->oWeedSpawning = garden.weeds;
    MakeRotationIndicator(scene, *trailer, garden.rig.camera);
    PlatformLog::Get().Info("Trailer mode: P turntable, Space growth burst, 1-8 angles (Shift stores), Tab branch, F4 save lock");
    return trailer;
}

} // namespace

GardenAmbience AssembleAmbience(Scene& scene, const std::string& contentDir, GardenScene& garden, bool trailer) {
    RegisterRigs(scene, contentDir);
    GardenAmbience out;
    out.passive = scene.CreateObject("PassiveDecorations")->AddComponent<Verdane::PassiveDecorationManager>();
    out.unlocks = scene.CreateObject("ObjectUnlocks")->AddComponent<Verdane::ObjectUnlockManager>();
    out.unlocks->l_TimedDecorations = Verdane::TimedDecorations::LoadFile(contentDir + "/ambience/unlocks.json");
    out.unlocks->oUnlockEffect = UnlockShimmer();
    if (trailer) out.trailer = MakeTrailer(scene, garden);
    return out;
}

} // namespace VerdaneApp
