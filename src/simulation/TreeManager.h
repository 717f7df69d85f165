// Owns the tree: the seed node, every branch, the tree's name. Plants a new tree, hands each slice
// of simulated time to the branches, starts new branches on a timer, keeps the tubes current, tracks
// the middle of the tree and finds the node under a screen point.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BehaviourExtended.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "simulation/Node.h"

namespace engine {
class Text;
}

namespace Verdane {

class Branch;
class WeedSpawning;

class TreeManager : public TarnwickCore::BehaviourExtended {
public:
    TreeManager();

    static TreeManager* Instance();

    /// Plants a fresh trunk, fills the soil and hands the clock 48 hours of growth. Returns the new
    /// file's path when a_bNew, otherwise "".
    std::string SpawnInitialTree(bool a_bNew);
    void SetTreeName(const std::string& a_sName);
    const std::string& GetTreeName() const { return sTreeName; }
    std::string RequestBranchID();
    void GrowBranchesAndLeaves(float a_fTimePassed);
    void NewBranchTimer(float a_fTimePassed);
    /// Index of the node where the next branch of a_oSelectedBranch may start.
    int GetNewBranchOffset(const Branch* a_oSelectedBranch, int a_iAdditionalBranchOffset = 0) const;
    bool SpawnBranch(Node* a_nParentNode);
    void SetTreeWaterValue(float a_fWaterValue, bool a_bFlash);
    void ForceTubeUpdate() { bForceTubeUpdate = true; }
    void ToggleLeavesOnOff(bool a_on);
    void UpdateAllTubes();

    Node* GetClosestNodeToMouse() { return GetNodeTouchingPoint(); }
    Node* GetNodeTouchingPoint();
    /// The node whose screen projection lies nearest the point (pixels), if nearer than 20 pixels;
    /// earlier branches and lower indices win ties.
    Node* GetNodeTouchingArbitraryPoint(engine::Vector3 a_vPoint);

    /// Live branches in list order (the trunk first).
    std::vector<Branch*> Branches() const;
    int BranchCount() const { return static_cast<int>(oBranches.size()); }

    /// Replaces the radius profile; branches recompute their caps from it.
    void SetBranchRadiusCurve(engine::AnimationCurve a_oCurve);
    unsigned BranchRadiusCurveVersion() const { return iBranchRadiusCurveVersion; }
    /// Reads BranchRadiusCurve and oLeafGrowthCurve from authored JSON; false (curves kept) when the
    /// file cannot be read.
    bool LoadCurves(const std::string& a_sPath);

    engine::Template oBranchTemplate;
    WeedSpawning* oWeedSpawner = nullptr;
    engine::Text* ui_tInGameName = nullptr;
    std::vector<engine::Weak<Branch>> oBranches;
    std::unique_ptr<Node> nSeedNode;
    int MaximumBranches = 15;
    engine::AnimationCurve BranchRadiusCurve;
    engine::AnimationCurve oLeafGrowthCurve;
    float fNewBranchTimer = 0.0f;
    float fUpdateTimer = 0.0f;
    bool bForceTubeUpdate = false;
    engine::Vector3 MidTreePoint;
    engine::Vector3 vMinNodePos;
    engine::Vector3 vMaxNodePos;
    std::string sTreeName;
    std::string sDefaultTreeName = "Bonsai ";
    int Offset = 30;
    int iBranchIDIncrement = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Branch* MakeBranch(engine::Transform* a_tParent);
    void FillSoil();
    void UpdateMidTreePoint();
    void TryBranchAttempt();

    unsigned iBranchRadiusCurveVersion = 1;
};

} // namespace Verdane
