// The leaf cluster at a branch tip: follows the tip, grows towards a size set by the branch's
// length, empties after a cut and regrows, and shows on its materials how dry the soil is. Its look
// (meshes, colours, texture, hit spheres) comes from the current species when it initialises.
#pragma once

#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshFilter;
class Renderer;
} // namespace engine

namespace Verdane {

class Branch;

class LeafGrowth : public TarnwickCore::BehaviourExtended {
public:
    static constexpr const char* sLeafTag = "Leaf";

    /// Once per cluster; a zero scale keeps the template's scale.
    void Initialise(engine::Vector3 a_vScale, engine::Vector3 a_vRotation);
    void LoadFromSave(Branch* a_oBranch, engine::Vector3 a_vScale, engine::Vector3 a_vRotation);
    void HandleGrowth(float a_fTime);
    /// A branch that lost nodes since the last look empties the cluster at its new tip.
    void CheckBranchStatus();
    void CalculateMaxScale();
    /// "_Dryness" = 1 − level on every material; a flash also lights "_CompletedWatering" for
    /// fWaterFlashTime simulated seconds.
    void UpdateWaterValue(float a_fWaterValue, bool a_bFlash);
    void SetLeafColours();
    void SetLeafShapeAndTexture();

    engine::Vector3 Rotation() const { return rotation; }
    const std::vector<engine::MeshFilter*>& MeshFilters() const { return meshFilters; }
    const std::vector<engine::Renderer*>& Renderers() const { return renderers; }

    Branch* o_Branch = nullptr;
    float fMaxScale = 0.0f;
    engine::Vector3 rotation;
    bool bInitialised = false;
    int iLastNodeCount = 0;
    float fWaterFlashTimer = 0.0f;

protected:
    void Start() override;

private:
    void FindParts();
    void MakeMissingHolders();
    void OwnMaterials();
    void SetOnMaterials(const char* a_sName, float a_fValue);
    void SetOnMaterials(const char* a_sName, int a_iValue);
    void MoveToTip();
    void GrowScale(float a_fTime);
    void Tilt(float a_fTime);
    bool IsOutlineRenderer(const engine::Renderer* a_oRenderer) const;

    std::vector<engine::MeshFilter*> meshFilters;
    std::vector<engine::Renderer*> renderers;
    // The tilt's pitch and roll as the steps left them (see Tilt).
    bool bTiltCarried = false;
    double dTiltX = 0.0, dTiltZ = 0.0;
};

} // namespace Verdane
