/*
 * Keeps the soil's water level and everything that shows it in step. Drainage and landing water
 * both end in ApplyWaterLevel, which writes the shared FloatVar and then hands the stored value to
 * the soil material and the tree. A pour runs from HandleWatering or PourBeside through PourOnto,
 * which starts and aims the stream but adds no water itself. That happens in Update, while the
 * particle collision component reports contact. StartStream arms the chime and highlight flags,
 * and ApplyWaterLevel spends them when the pot is full.
 */
#include "care/WaterManager.h"

#include <algorithm>

#include "care/WaterParticleCollision.h"
#include "core/audio/AudioManager.h"
#include "core/shared/FloatVar.h"
#include "core/files/SaveRequests.h"
#include "core/audio/SpawnedAudio.h"
#include "engine/input/InputState.h"
#include "engine/math/Vector4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/InstanceSlot.h"
#include "simulation/TreeManager.h"

namespace Verdane {

namespace {
// Below this a watering counts as a real refill and earns the chime when it fills the pot.
constexpr float kChimeThreshold = 0.9f;
// Below this a pour has room to fill, and the leaves light up when it does.
constexpr float kFlashThreshold = 0.99f;
constexpr float kDropletsFadeInSeconds = 1.0f;
} // namespace

WaterManager::WaterManager() : currentWaterLevel(BonsaiGlobal::oWaterLevel()) {}

WaterManager* WaterManager::Instance() { return InstanceSlot<WaterManager>::Get(); }

void WaterManager::Awake() { InstanceSlot<WaterManager>::Register(this); }

void WaterManager::Start() {
    // A value assigned straight to the field still has to reach the growth rate.
    if (currentWaterLevel && currentWaterLevel != BonsaiGlobal::oWaterLevel())
        BonsaiGlobal::SetWaterLevelVariable(currentWaterLevel);
}

// The argument may be empty after the move, so the field is filled again from the global, which
// also keeps both sides on one variable.
void WaterManager::SetWaterLevelVariable(std::shared_ptr<TarnwickCore::FloatVar> a_oLevel) {
    BonsaiGlobal::SetWaterLevelVariable(std::move(a_oLevel));
    currentWaterLevel = BonsaiGlobal::oWaterLevel();
}

float WaterManager::CurrentWaterLevel() const { return currentWaterLevel ? currentWaterLevel->Value() : 0.0f; }

// The lookup by tag runs only while no renderer is held; a renderer set from outside is used as it
// is.
bool WaterManager::FindSoilRenderer() {
    if (oSoilRenderer) return true;
    if (engine::SceneObject* dirt = scene()->FindWithTag("Dirt"))
        oSoilRenderer = engine::Weak<engine::Renderer>(dirt->GetComponent<engine::Renderer>());
    return static_cast<bool>(oSoilRenderer);
}

void WaterManager::SetSoilFloat(const char* a_sName, float a_fValue) {
    engine::Renderer* soil = oSoilRenderer.Get();
    if (soil && soil->material()) soil->material()->SetFloat(a_sName, a_fValue);
}

void WaterManager::SetWaterLevel(float a_fNewWaterLevel) { ApplyWaterLevel(a_fNewWaterLevel, false); }

// Without a soil renderer or a level variable nothing happens at all: the level itself stays
// unchanged too.
void WaterManager::ApplyWaterLevel(float a_fNewWaterLevel, bool a_bFlashWhenFilled) {
    if (!FindSoilRenderer()) {
        engine::PlatformLog::Get().Info("Could not find dirt renderer to change material");
        return;
    }
    if (!currentWaterLevel) return;
    currentWaterLevel->SetValue(a_fNewWaterLevel);
    // Read back rather than taken from the argument, so the tests, the shader and the tree all use
    // what the variable stored.
    float level = CurrentWaterLevel();
    if (level == 1.0f && bPlayChime) {
        if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance())
            audio->PlayAudioClip("WaterChime", false);
        // Clearing the flag keeps this to one chime and one save per refill; water landing on a
        // full pot comes through here every frame.
        bPlayChime = false;
        scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
    }
    SetSoilFloat("_SoilWetness", level);
    // The leaves light up for a moment when the stream has filled a pot that had room: the
    // watering is done. Once per pour: a full pot keeps draining a little every frame.
    const bool flash = a_bFlashWhenFilled && bFlashWhenFull && level == 1.0f;
    if (flash) bFlashWhenFull = false;
    if (TreeManager* tree = TreeManager::Instance()) tree->SetTreeWaterValue(level, flash);
}

// A frame's drain is below a float's resolution near a full pot, so the level drains in double and
// the shared float takes each result; a level someone else set is taken up again first.
void WaterManager::PassTime(float a_fSeconds) {
    const float shared = CurrentWaterLevel();
    // Compared as floats, because the double normally holds digits the shared value has lost. If
    // ApplyWaterLevel refused the last write, this also falls back to the unchanged shared level
    // once the two differ.
    if (static_cast<float>(dDrainedLevel) != shared) dDrainedLevel = shared;
    // The drainage time is in hours from full to empty. With 24, an hour of simulated time takes
    // 1/24, about 0.042, off the level.
    const double perSecond = 1.0 / (static_cast<double>(BonsaiGlobal::fWaterDrainageTime) * 3600.0);
    const double drained = dDrainedLevel - perSecond * a_fSeconds;
    dDrainedLevel = std::clamp(drained, 0.0, 1.0);
    SetWaterLevel(static_cast<float>(dDrainedLevel));
}

// Each call decides afresh. A held button whose ray meets something in MyLayerMask pours there; a
// release, a missing camera or a pointer off those layers falls through to the stop at the end.
void WaterManager::HandleWatering() {
    engine::InputState& input = scene()->input();
    engine::Camera* camera = oMainCamera();
    if (input.GetMouseButton(0) && camera) {
        engine::RaycastHit hit;
        engine::Ray ray = camera->ScreenPointToRay(input.mousePosition());
        if (engine::Physics::Raycast(*scene(), ray, hit, engine::Mathf::Infinity, MyLayerMask)) return PourOnto(hit.point);
    }
    engine::ParticleSystem* stream = WaterParticleSystem.Get();
    // Also when the stream object is missing: the flowing flag must not outlive the press.
    if (bWaterFlowing || (stream && stream->isPlaying())) StopWaterFlowing();
}

// The ray starts 50 above the point and is 100 long, so it finds soil down to 50 below. A miss
// does not stop a stream that is already flowing.
bool WaterManager::PourBeside(engine::Vector3 a_vPoint) {
    engine::RaycastHit hit;
    const engine::Ray down(a_vPoint + engine::Vector3::up() * 50.0f, engine::Vector3::down());
    if (!engine::Physics::Raycast(*scene(), down, hit, 100.0f, MyLayerMask)) return false;
    PourOnto(hit.point);
    return true;
}

// Safe to repeat while pouring: the stream starts once and later calls only move it. The point is
// kept because StepLanding gives it to the soil material.
void WaterManager::PourOnto(engine::Vector3 a_vSoilPoint) {
    if (!bWaterFlowing) StartStream(a_vSoilPoint);
    vLastHitPoint = a_vSoilPoint;
    if (engine::SceneObject* offset = oParticleParentOffset.Get()) offset->transform()->SetPosition(a_vSoilPoint);
}

void WaterManager::StartStream(engine::Vector3 a_vHit) {
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) {
        TarnwickCore::SpawnedAudio* sound = audio->PlayAudioClip("WaterDroplets", a_vHit, 1.0f);
        if (sound) sound->FadeToOriginal(kDropletsFadeInSeconds, true);
        oWateringSound = engine::Weak<TarnwickCore::SpawnedAudio>(sound);
    }
    if (engine::ParticleSystem* stream = WaterParticleSystem.Get()) stream->Play();
    bWaterFlowing = true;
    // Only ever armed here, while the highlight flag is set anew for each pour. A pour from 0.5
    // released at 0.95 leaves the chime armed, so a second pour from 0.95 still chimes when it
    // fills the pot.
    if (CurrentWaterLevel() < kChimeThreshold) bPlayChime = true;
    bFlashWhenFull = CurrentWaterLevel() < kFlashThreshold;
}

// Water may still be added for a few frames afterwards, since StepLanding follows the particle
// contacts and not bWaterFlowing.
void WaterManager::StopWaterFlowing() {
    bWaterFlowing = false;
    if (TarnwickCore::SpawnedAudio* sound = oWateringSound.Get()) sound->StopAudio();
    oWateringSound.Reset();
    if (engine::ParticleSystem* stream = WaterParticleSystem.Get()) stream->Stop();
}

void WaterManager::ClearAllWater() {
    StopWaterFlowing();
    if (engine::ParticleSystem* stream = WaterParticleSystem.Get()) stream->Clear();
}

void WaterManager::SetWaterPlaneSettings(engine::Vector2 a_vScaleMultiplier, engine::Vector2 a_vHeightRange) {
    vCurrentWaterPlaneScaleMultiplier = a_vScaleMultiplier;
    vCurrentWaterHeightRange = a_vHeightRange;
    SetWaterPlaneHeight(0.0f);
}

void WaterManager::RevertToDefaultWaterPlaneSettings() {
    SetWaterPlaneSettings(vDefaultWaterPlaneScaleMultiplier, vDefaultWaterHeightRange);
}

// The height is a fraction of the current range: 0 is its low end and 1 its top. It is remembered
// even when there is no plane to move.
void WaterManager::SetWaterPlaneHeight(float a_fNewHeight) {
    engine::SceneObject* plane = tWaterPlane.Get();
    const float m0 = vCurrentWaterPlaneScaleMultiplier.x;
    const float m1 = vCurrentWaterPlaneScaleMultiplier.y;
    // Must be worked out before the stored fraction is overwritten. With multipliers 1 and 1.05, a
    // plane of width 2 rising from 0 to 1 becomes 1.05 * 2 / 1 = 2.1, and falling back gives 1 *
    // 2.1 / 1.05 = 2 again.
    const float before = m0 + (m1 - m0) * fWaterPlaneHeightPercent;
    const float after = m0 + (m1 - m0) * a_fNewHeight;
    fWaterPlaneHeightPercent = a_fNewHeight;
    if (!plane) return;
    engine::Transform* t = plane->transform();
    const float s = t->localScale().x;
    // The width is kept relative to the multiplier, so a pot's own plane size survives the changes.
    const float k = before != 0.0f ? after * s / before : s;
    t->SetLocalScale({k, k, 0.0f});
    const engine::Vector2 range = vCurrentWaterHeightRange;
    // With the default range and linear curve, 0.5 gives -5.6 + 0.5 * 8.5 = -1.35.
    t->SetPosition({0.0f, range.x + oWaterRaiseCurve.Evaluate(a_fNewHeight) * (range.y - range.x), 0.0f});
}

float WaterManager::WaterPlaneHeight() const {
    engine::SceneObject* plane = tWaterPlane.Get();
    return plane ? plane->transform()->position().y : vCurrentWaterHeightRange.x;
}

// Drainage is not stepped here: it needs simulated seconds, which reach PassTime from its caller.
void WaterManager::Update() {
    const float dt = time().deltaTime;
    StepWaterPlane(dt);
    StepLanding(dt);
}

void WaterManager::StepWaterPlane(float dt) {
    if (bWaterFlowing) {
        fNotWateringTimer = 0.0f;
        return;
    }
    fNotWateringTimer += dt;
    // The surface waits until pouring has paused for longer than fWaterFallTime, so a short break
    // does not lower it. At the default speed of 1.5 a full fall then takes about 0.67 seconds.
    if (fNotWateringTimer > fWaterFallTime && tWaterPlane && WaterPlaneHeight() > vCurrentWaterHeightRange.x)
        SetWaterPlaneHeight(fWaterPlaneHeightPercent - fWaterPlaneDrainSpeed * dt);
}

void WaterManager::StepLanding(float dt) {
    WaterParticleCollision* landing = oWaterCollision.Get();
    if (landing && landing->bCollided) {
        // Ten seconds of landing water fill an empty pot by default, so a frame of 0.02 seconds
        // adds 0.002.
        ApplyWaterLevel(CurrentWaterLevel() + dt / fWaterSecondsTillFull, true);
        if (engine::Renderer* soil = oSoilRenderer.Get(); soil && soil->material())
            soil->material()->SetVector("_WaterPosition", {vLastHitPoint.x, vLastHitPoint.y, vLastHitPoint.z, 0.0f});
        // Tested after the level was raised, so the surface can begin to rise in the same frame
        // the pot fills.
        if (CurrentWaterLevel() >= 1.0f && tWaterPlane && WaterPlaneHeight() < vCurrentWaterHeightRange.y)
            SetWaterPlaneHeight(fWaterPlaneHeightPercent + fWaterPlaneRaiseSpeed * dt);
        // The patch softness runs from 100 down to 8 at 20 a second, 4.6 seconds in all. The max
        // lands exactly on the target, which ends the writes to the material.
        if (fWetnessCircleSoftness > fWetnessCircleTargetSoftness) {
            fWetnessCircleSoftness =
                std::max(fWetnessCircleTargetSoftness, fWetnessCircleSoftness - fWetnessCircleIncreaseRate * dt);
            SetSoilFloat("_CircleSoftness", fWetnessCircleSoftness);
        }
        return;
    }
    // With no water landing the patch fades back at half that speed, 9.2 seconds from 8 to 100,
    // and then the material is left alone.
    if (fWetnessCircleSoftness < kNoPatchSoftness) {
        fWetnessCircleSoftness = std::min(kNoPatchSoftness, fWetnessCircleSoftness + fWetnessCircleDecreaseRate * dt);
        SetSoilFloat("_CircleSoftness", fWetnessCircleSoftness);
    }
}

} // namespace Verdane
