// Owns the soil's water: the shared level that drains in simulated time and that the watering
// stream refills in real time, the soil material's wetness and wet patch, the water surface that
// rises while a full pot is overfilled, and the chime, save and leaf highlight when a watering
// fills the pot.
#pragma once

#include <cstdint>
#include <memory>

#include "core/shared/BehaviourExtended.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class ParticleSystem;
class Renderer;
class SceneObject;
} // namespace engine
namespace TarnwickCore {
class FloatVar;
class SpawnedAudio;
} // namespace TarnwickCore

namespace Verdane {

class WaterParticleCollision;

class WaterManager : public TarnwickCore::BehaviourExtended {
public:
    WaterManager();

    static WaterManager* Instance();

    float CurrentWaterLevel() const;
    bool WaterFlowing() const { return bWaterFlowing; }

    /// Refused, with a log line, while the scene has no soil renderer.
    void SetWaterLevel(float a_fNewWaterLevel);
    void ChangeWaterLevel(float a_fChange) { SetWaterLevel(CurrentWaterLevel() + a_fChange); }
    /// Drains for a_fSeconds of simulated time.
    void PassTime(float a_fSeconds);
    /// The water tool's press, hold and release: aims the stream at the point under the pointer.
    void HandleWatering();
    /// Pours onto the soil below a point (the keyboard's way to water); false when there is none.
    bool PourBeside(engine::Vector3 a_vPoint);
    void StopWaterFlowing();
    /// Also drops every stream particle still in the air.
    void ClearAllWater();
    void SetWaterPlaneSettings(engine::Vector2 a_vScaleMultiplier, engine::Vector2 a_vHeightRange);
    void RevertToDefaultWaterPlaneSettings();
    void SetWaterPlaneHeight(float a_fNewHeight);
    /// Puts an authored level value in place, for this manager and for the tree's growth.
    void SetWaterLevelVariable(std::shared_ptr<TarnwickCore::FloatVar> a_oLevel);

    engine::Weak<engine::Renderer> oSoilRenderer;
    engine::Weak<engine::ParticleSystem> WaterParticleSystem;
    engine::Weak<engine::SceneObject> oParticleParentOffset;
    engine::Weak<WaterParticleCollision> oWaterCollision;
    engine::Weak<engine::SceneObject> tWaterPlane;
    float fWaterSecondsTillFull = 10.0f;
    uint32_t MyLayerMask = engine::Physics::AllLayers;
    /// The level the tree's growth reads; shared with BonsaiGlobal so both see one value.
    std::shared_ptr<TarnwickCore::FloatVar> currentWaterLevel;
    bool bWaterFlowing = false;
    bool bPlayChime = false;
    /// Light the leaves' watering highlight when this pour fills the pot.
    bool bFlashWhenFull = false;
    float fWaterPlaneRaiseSpeed = 0.8f;
    float fWaterPlaneDrainSpeed = 1.5f;
    engine::Vector3 vLastHitPoint;
    float fNotWateringTimer = 0.0f;
    float fWaterFallTime = 1.0f;
    engine::Vector2 vDefaultWaterHeightRange{-5.6f, 2.9f};
    engine::Vector2 vCurrentWaterHeightRange{-5.6f, 2.9f};
    engine::AnimationCurve oWaterRaiseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fWetnessCircleSoftness = 100.0f;
    float fWetnessCircleTargetSoftness = 8.0f;
    float fWetnessCircleIncreaseRate = 20.0f;
    float fWetnessCircleDecreaseRate = 10.0f;
    engine::Vector2 vDefaultWaterPlaneScaleMultiplier{1.0f, 1.05f};
    engine::Vector2 vCurrentWaterPlaneScaleMultiplier{1.0f, 1.05f};
    float fWaterPlaneHeightPercent = 0.0f;

    static constexpr float kNoPatchSoftness = 100.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// With a_bFlashWhenFilled, a level that becomes full lights the leaves' watering highlight.
    void ApplyWaterLevel(float a_fNewWaterLevel, bool a_bFlashWhenFilled);
    bool FindSoilRenderer();
    void SetSoilFloat(const char* a_sName, float a_fValue);
    void StartStream(engine::Vector3 a_vHit);
    void PourOnto(engine::Vector3 a_vSoilPoint);
    void StepWaterPlane(float dt);
    void StepLanding(float dt);
    float WaterPlaneHeight() const;

    engine::Weak<TarnwickCore::SpawnedAudio> oWateringSound;
    // The level as drainage left it, in double (see PassTime).
    double dDrainedLevel = 1.0;
};

} // namespace Verdane
