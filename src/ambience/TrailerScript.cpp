/*
 * Polls the filming keys once a frame and acts on whichever went down. Space drives growth through
 * the shared TimeManager, while the other keys work on the turntable, the branch selection and the
 * save lock. Managers and scene objects are looked up at each use and may be absent, in which case
 * their step is skipped. Other code asks for the lock through SaveLockedIn.
 */
#include "ambience/TrailerScript.h"

#include <algorithm>

#include "ambience/Rotate.h"
#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/files/SaveRequests.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/UserInput.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace Verdane {

using engine::KeyCode;

TrailerScript* TrailerScript::Find(const engine::Scene& a_oScene) {
    engine::SceneObject* o = a_oScene.Find(kObjectName);
    return o ? o->GetComponent<TrailerScript>() : nullptr;
}

bool TrailerScript::SaveLockedIn(const engine::Scene& a_oScene) {
    // The mode flag is tested first, so normal play skips the search of the scene by name.
    if (!BonsaiGlobal::bTrailerMode) return false;
    const TrailerScript* script = Find(a_oScene);
    return script && script->bSaveLocked;
}

// The flag first: other modules consult it from their own creation on.
void TrailerScript::Awake() { BonsaiGlobal::bTrailerMode = true; }

// The turntable, the input and the weeds are set by the assembly after creation.
void TrailerScript::Start() {
    if (engine::SceneObject* turntable = oRotater.Get()) fStartingRotation = turntable->transform()->eulerAngles().y;
    // One full turn spread over fSecondsPerRotation: 8 gives 360 / 8 = 45 about Y. It is worked
    // out once here, so a later change to the field alters the indicator's interval but not the
    // turning.
    if (Rotate* r = Turntable()) r->vRotationSpeed = {0.0f, 360.0f / fSecondsPerRotation, 0.0f};
    if (UserInput* input = UserInput::Instance()) input->TrailerRemoveSelectionTimer();
    if (WeedSpawning* weeds = oWeedSpawning.Get()) weeds->MaxWeeds = iMaxWeeds;
}

void TrailerScript::Update() {
    ResetWaterOnce();
    engine::InputState& in = scene()->input();
    if (in.GetKeyDown(KeyCode::P))
        if (Rotate* r = Turntable()) r->SetEnabled(!r->enabled());
    HandleSpaceBar();
    HandleTurntableKeys();
    if (in.GetKeyDown(KeyCode::Tab)) TabToNextBranch();
    if (in.GetKeyDown(KeyCode::F4)) LockSave();
    if (bRotationIndicator) HandleRotationIndicator();
}

Rotate* TrailerScript::Turntable() const {
    engine::SceneObject* turntable = oRotater.Get();
    return turntable ? turntable->GetComponent<Rotate>() : nullptr;
}

void TrailerScript::ResetWaterOnce() {
    if (!bResetWaterLevel) return;
    // Cleared before the manager is looked up, so the request is spent even when there is no
    // WaterManager.
    bResetWaterLevel = false;
    if (WaterManager* water = WaterManager::Instance()) water->SetWaterLevel(bDryAtStart ? 0.0f : 1.0f);
}

void TrailerScript::HandleSpaceBar() {
    engine::InputState& in = scene()->input();
    if (in.GetKeyDown(KeyCode::Space)) StartBurst();
    if (oSpaceBarBehaviour == SpaceBarBehaviour::FixedTime) fSpaceBarTimer += time().deltaTime;
    // Hold ends on the frame Space is released. FixedTime ends once the timer reaches its limit
    // and, as the timer keeps counting, calls EndBurst again every frame until the next press sets
    // it back to zero.
    const bool ends = oSpaceBarBehaviour == SpaceBarBehaviour::Hold ? in.GetKeyUp(KeyCode::Space)
                                                                    : fSpaceBarTimer >= fSpaceBarFastGrowthSeconds;
    if (ends) EndBurst();
}

void TrailerScript::StartBurst() {
    if (oSpaceBarBehaviour == SpaceBarBehaviour::FixedTime) fSpaceBarTimer = 0.0f;
    TimeManager* clock = TimeManager::Instance();
    if (!clock) return;
    // The switches and the speed are set before PassTime, so they already hold when the clock is
    // given its 10,000,000 seconds, about 116 days.
    clock->bTrailerStopWeedGrowth = bStopWeedGrowth;
    clock->bTrailerGrowthOn = true;
    clock->bTrailerStopWaterDrain = bStopWaterDrain;
    clock->fFastForwardSpeed = fFastGrowthSpeed;
    clock->PassTime(kBurstSeconds);
}

// Between bursts the tree holds still: the clock hands out nothing, so each take starts from the
// tree the last one left.
void TrailerScript::EndBurst() {
    TimeManager* clock = TimeManager::Instance();
    if (!clock) return;
    clock->fRemainingSecondsToPass = 0.0f;
    clock->fFastForwardSpeed = 0.0f;
    clock->bTrailerGrowthOn = false;
    clock->bTrailerStopWeedGrowth = false;
    clock->bTrailerStopWaterDrain = false;
}

void TrailerScript::HandleTurntableKeys() {
    engine::InputState& in = scene()->input();
    engine::SceneObject* turntable = oRotater.Get();
    if (!turntable) return;
    const bool shift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
    for (int k = 1; k <= 8; ++k) {
        if (!in.GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + k))) continue;
        // Key 3 uses slot 2. A slot not yet stored holds 0, so recalling it turns the table to
        // angle 0; recall also zeroes the X and Z angles.
        float& slot = fSavedRotations[static_cast<size_t>(k - 1)];
        if (shift) slot = turntable->transform()->eulerAngles().y;
        else turntable->transform()->SetEulerAngles({0.0f, slot, 0.0f});
    }
}

void TrailerScript::TabToNextBranch() {
    TreeManager* tree = TreeManager::Instance();
    UserInput* input = UserInput::Instance();
    if (!tree || !input) return;
    const std::vector<Branch*> branches = tree->Branches();
    if (branches.empty()) return;
    // Steps before selecting, so with three branches the order from the initial 0 is 1, 2, 0. The
    // remainder by the current count keeps the index in range when branches have gone since the
    // last Tab.
    iCurrentBranchTabbedIndex = (iCurrentBranchTabbedIndex + 1) % static_cast<int>(branches.size());
    input->TempTrailerSetBranch(branches[static_cast<size_t>(iCurrentBranchTabbedIndex)]);
}

engine::SceneObject* TrailerScript::Indicator() const {
    engine::Transform* t = transform()->Find(kIndicatorName);
    return t ? t->gameObject() : nullptr;
}

void TrailerScript::HandleRotationIndicator() {
    fTimer += time().deltaTime;
    engine::SceneObject* marker = Indicator();
    if (marker && marker->activeSelf() && fTimer > fTimeIndicatorAppearsFor) {
        marker->SetActive(false);
        return;
    }
    // The interval between flashes: 8 seconds per turn with 4 indicators gives 2. Hiding the
    // marker leaves fTimer running, so the interval is counted from flash to flash.
    if (!Turntable() || fTimer <= fSecondsPerRotation / iIndicatorsPerRotation) return;
    if (marker) marker->SetActive(true);
    fTimer = 0.0f;
    if (engine::SceneObject* audio = scene()->Find(kRotationAudioName))
        if (auto* source = audio->GetComponent<engine::AudioSourceComponent>()) source->Play();
}

void TrailerScript::LockSave() {
    // Raised before the request, so a save that consults SaveLockedIn already sees the lock.
    bSaveLocked = true;
    scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
}

} // namespace Verdane
