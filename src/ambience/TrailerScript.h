// The developer's trailer mode, for filming the game: a turntable that turns the view, bursts of
// fast growth on Space, stored turntable angles on the number keys, Tab through the branches, an
// optional marker flashed once per turn, and a save lock that freezes the tree for the next take.
// Made only when the game is started for filming; its flag switches the trailer hooks on.
#pragma once

#include <array>

#include "core/shared/BehaviourExtended.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class Rotate;
class WeedSpawning;

enum class SpaceBarBehaviour { Hold = 0, FixedTime = 1 };

class TrailerScript : public TarnwickCore::BehaviourExtended {
public:
    static constexpr const char* kObjectName = "Trailer";
    static constexpr const char* kIndicatorName = "RotationIndicator";
    static constexpr const char* kRotationAudioName = "TRAILERROTAUDIO";
    static constexpr float kBurstSeconds = 10000000.0f;

    /// The trailer's script when the scene has one, on the object named "Trailer".
    static TrailerScript* Find(const engine::Scene& a_oScene);
    /// Trailer mode is on and the tree is frozen for filming.
    static bool SaveLockedIn(const engine::Scene& a_oScene);

    /// Freezes the tree and saves it with the lock to the last used slot.
    void LockSave();

    engine::Weak<engine::SceneObject> oRotater;
    engine::Weak<WeedSpawning> oWeedSpawning;
    SpaceBarBehaviour oSpaceBarBehaviour = SpaceBarBehaviour::FixedTime;
    float fSpaceBarFastGrowthSeconds = 1.0f;
    float fSpaceBarTimer = 0.0f;
    float fFastGrowthSpeed = 50000.0f;
    float fSecondsPerRotation = 1.0f;
    bool bStopWeedGrowth = true;
    bool bStopWaterDrain = true;
    bool bTurnOffUI = true;
    bool bRotationIndicator = false;
    bool bDryAtStart = false;
    float iIndicatorsPerRotation = 1.0f;
    float fTimeIndicatorAppearsFor = 0.1f;
    int iMaxWeeds = 2;
    bool bResetWaterLevel = true;
    float fStartingRotation = 0.0f;
    float fTimer = 0.0f;
    int iCurrentBranchTabbedIndex = 0;
    std::array<float, 9> fSavedRotations{};
    bool bSaveLocked = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Rotate* Turntable() const;
    void ResetWaterOnce();
    void HandleSpaceBar();
    void StartBurst();
    void EndBurst();
    void HandleTurntableKeys();
    void TabToNextBranch();
    void HandleRotationIndicator();
    engine::SceneObject* Indicator() const;
};

} // namespace Verdane
