// Owns the placed decorations: makes them from templates on a free spot of the soil or exactly
// where a saved tree had them, brings them back onto the soil after a pot change, removes them,
// and runs the lock effect over the ones the player touched while decorations are locked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "persistence/PersistenceInterfaces.h"

namespace Verdane {

class Decoration;

class DecorationManager : public TarnwickCore::BehaviourExtended, public IDecorationStore {
public:
    static constexpr const char* kTemplateFolder = "Prefabs/Decorations/";
    /// Where a decoration goes when no attempt of the free-spot search met the soil.
    static constexpr engine::Vector3 kFallbackLocation{20.34f, 1.88f, 23.77f};

    static DecorationManager* Instance();

    /// The player's placement: a free spot, the template's own rotation, multiplier 0.5, a sound and
    /// the usage event. Returns the new decoration.
    Decoration* PlaceDecoration(const engine::Template& a_oTemplate);
    /// Exactly there (the loader's way, without a sound).
    Decoration* PlaceDecorationAt(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                  engine::Vector3 a_vRotation, float a_fScaleMultiplier, bool a_bPlaySound);
    engine::Vector3 RandomDecoLocation();
    void RepositionAllDecos();
    void SetLockDecos(bool a_bOn);
    void SetLockDecoSingle(bool a_bOn, Decoration* a_oDecoration, bool a_bPlayAnim);
    void DestroySingleDeco(Decoration* a_oDecoration);
    void ToggleLockDecoButton();

    /// The live decorations in placement order.
    std::vector<Decoration*> Decorations() const;

    // The tree document's view of the decorations.
    std::vector<DecorationRecord> CurrentDecorations() const override;
    void PlaceDecoration(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition, engine::Vector3 a_vRotation,
                         float a_fScaleMultiplier, bool a_bPlaySound) override;
    void DestroyCurrentDecorations() override;

    const engine::Template* oLockTemplate = nullptr;
    /// Where the lock marker's template is registered; looked up when the manager starts, so a
    /// marker registered anywhere during the scene's assembly is found. May be absent.
    std::string sLockTemplatePath;
    engine::AnimationCurve oLockVisualEffect = engine::AnimationCurve::Linear(0, 1, 1, 0);
    std::vector<engine::Weak<Decoration>> l_oCurrentDecorativeObjects;
    bool bInitialised = false;
    int iAttemptsToAvoidCollisions = 5;
    float fLockScaleInverse = 12.0f;
    float fLockHeight = 1.0f;
    float fLockTimer = 0.0f;
    float fLockAnimationTime = 1.0f;
    std::vector<engine::Weak<Decoration>> l_oCurrentLockingAnimations;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Prune();
    Decoration* Create(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                       std::optional<engine::Vector3> a_vRotation, float a_fScaleMultiplier, bool a_bPlaySound);
};

} // namespace Verdane
