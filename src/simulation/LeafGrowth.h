// The leaf cluster at a branch tip: follows the tip, grows towards a size set by the branch's
// length, empties after a cut and shows how dry the soil is. Looks (meshes, species colours,
// colliders, materials) belong to the leaves-and-species module and are left to it.
#pragma once

#include "core/BehaviourExtended.h"
#include "engine/math/Vector3.h"

namespace Verdane {

class Branch;

class LeafGrowth : public TarnwickCore::BehaviourExtended {
public:
    /// Once per cluster; a zero scale keeps the template's scale.
    void Initialise(engine::Vector3 a_vScale, engine::Vector3 a_vRotation);
    void LoadFromSave(Branch* a_oBranch, engine::Vector3 a_vScale, engine::Vector3 a_vRotation);
    void HandleGrowth(float a_fTime);
    /// A branch that lost nodes since the last look empties the cluster at its new tip.
    void CheckBranchStatus();
    void CalculateMaxScale();
    void UpdateWaterValue(float a_fWaterValue, bool a_bFlash);

    engine::Vector3 Rotation() const { return rotation; }

    Branch* o_Branch = nullptr;
    float fMaxScale = 0.0f;
    engine::Vector3 rotation;
    bool bInitialised = false;
    int iLastNodeCount = 0;
    float fWaterFlashTimer = 0.0f;
    // What the materials would receive ("_Dryness", "_CompletedWatering"); the species module's
    // renderer applies them.
    float fDryness = 0.0f;
    int iCompletedWatering = 0;

protected:
    void Start() override;

private:
    void MoveToTip();
    void Tilt(float a_fTime);
};

} // namespace Verdane
