#include "simulation/LeafGrowth.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/TreeManager.h"

namespace Verdane {

void LeafGrowth::Start() {
    Initialise(engine::Vector3::zero(), engine::Vector3(0.0f, static_cast<float>(random().Range(0, 360)), 0.0f));
}

void LeafGrowth::Initialise(engine::Vector3 a_vScale, engine::Vector3 a_vRotation) {
    if (bInitialised) return;
    rotation = a_vRotation;
    tTransform()->SetEulerAngles(a_vRotation);
    if (a_vScale != engine::Vector3::zero()) tTransform()->SetLocalScale(a_vScale);
    CalculateMaxScale();
    UpdateWaterValue(BonsaiGlobal::CurrentWaterLevel(), false);
    bInitialised = true;
}

void LeafGrowth::LoadFromSave(Branch* a_oBranch, engine::Vector3 a_vScale, engine::Vector3 a_vRotation) {
    o_Branch = a_oBranch;
    Initialise(a_vScale, a_vRotation);
    CheckBranchStatus();
    MoveToTip();
}

void LeafGrowth::HandleGrowth(float a_fTime) {
    if (o_Branch) {
        CheckBranchStatus();
        CalculateMaxScale();
        MoveToTip();
        const engine::Vector3 target(fMaxScale, fMaxScale, fMaxScale);
        tTransform()->SetLocalScale(engine::Vector3::MoveTowards(tTransform()->localScale(), target,
                                                                 BonsaiGlobal::fLeafGrowthRate() * a_fTime));
        Tilt(a_fTime);
    }
    if (fWaterFlashTimer > 0.0f) {
        fWaterFlashTimer -= a_fTime;
        if (fWaterFlashTimer <= 0.0f) {
            iCompletedWatering = 0;
            fWaterFlashTimer = 0.0f;
        }
    }
}

void LeafGrowth::Tilt(float a_fTime) {
    const auto& nodes = o_Branch->nNodes;
    if (nodes.size() < 2) return;
    engine::Transform* t = tTransform();
    const engine::Vector3 e = (t->position() - nodes[nodes.size() - 2]->vPosition).Normalized() + engine::Vector3(0, 2, 0);
    const engine::Vector3 current = t->eulerAngles();
    const float step = BonsaiGlobal::fLeafAngleRate() * (a_fTime / (0.5f / BonsaiGlobal::fWorldToGameTimeRatio));
    t->SetEulerAngles(engine::Vector3::MoveTowards(current, engine::Vector3(e.x, current.y, e.z), step));
}

void LeafGrowth::CheckBranchStatus() {
    if (!o_Branch) return;
    const int count = static_cast<int>(o_Branch->nNodes.size());
    if (count < iLastNodeCount) {
        tTransform()->SetLocalScale(engine::Vector3::zero());
        MoveToTip();
    }
    iLastNodeCount = count;
}

void LeafGrowth::CalculateMaxScale() {
    if (!o_Branch) return;
    TreeManager* tree = TreeManager::Instance();
    const float count = static_cast<float>(o_Branch->nNodes.size());
    const float curve = tree ? tree->oLeafGrowthCurve.Evaluate(count / 300.0f) : 1.0f;
    fMaxScale = curve * BonsaiGlobal::fLeafMaxScale;
}

void LeafGrowth::UpdateWaterValue(float a_fWaterValue, bool a_bFlash) {
    fDryness = 1.0f - a_fWaterValue;
    if (!a_bFlash) return;
    iCompletedWatering = 1;
    fWaterFlashTimer = BonsaiGlobal::fWaterFlashTime;
}

void LeafGrowth::MoveToTip() {
    if (!o_Branch || o_Branch->nNodes.empty()) return;
    tTransform()->SetPosition(o_Branch->nNodes.back()->vPosition);
}

} // namespace Verdane
