// Owns the tree: the seed node, every branch, the tree's name. Plants a new tree, hands each slice
// of simulated time to the branches, starts new branches on a timer, keeps the tubes current, tracks
// the middle of the tree, finds the node under a screen point and marks the cuts of the prune tool.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"
#include "simulation/Node.h"

namespace engine {
class Text;
}

namespace Verdane {

class Branch;
class LoadScreen;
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
    /// Rebuilds every branch's tube.
    void UpdateAllTubes();
    /// Rebuilds the tubes of the branches that changed since their last build; returns how many.
    int UpdateChangedTubes();

    Node* GetClosestNodeToMouse() { return GetNodeTouchingPoint(); }
    Node* GetNodeTouchingPoint();
    /// The node whose screen projection lies nearest the point (pixels), if nearer than 20 pixels;
    /// earlier branches and lower indices win ties.
    Node* GetNodeTouchingArbitraryPoint(engine::Vector3 a_vPoint);

    // Pruning. The marks made here are carried out by each branch's own step in the next frame.
    /// The cut line starts (or ends) at the pointer's current screen position.
    void GetOriginForDelete();
    void GetEndForDelete();
    /// Marks, on every branch, the first node whose screen point lies in the 10-pixel band along
    /// the cut line; the band lies on the side away from the bottom centre of the screen. Returns
    /// how many crossings the tree refused (the trunk's protected base).
    int HandleDelete();
    /// The even-odd crossing test in the x-y plane.
    static bool IsPointInPolygon4(const std::array<engine::Vector3, 4>& a_vPolygon, engine::Vector3 a_vTestPoint);
    /// Removes the branch of the held node whole; the trunk is cut back to its first 10 nodes.
    void DeleteHeldBranch(Node* a_nTarget);
    void ClearHeldBranch();
    /// True for the first live branch of the list.
    bool IsTrunk(const Branch* a_oBranch) const;
    /// Takes the branch out of the list (it stops growing and spawning).
    void RemoveBranch(const Branch* a_oBranch);
    /// A save of the last used slot after a_iFrames more frames (for a branch that goes before its
    /// own countdown ends).
    void ScheduleSave(int a_iFrames);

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
    /// The lean of a new branch from the perpendicular towards its parent's direction, in degrees;
    /// authored with the tree's content (the branch's own defaults are 50 and 70).
    float fBranchMinGrowthAngle = 50.0f;
    float fBranchMaxGrowthAngle = 70.0f;
    int iBranchIDIncrement = 0;

    engine::Vector3 DeleteLineOrigin;
    engine::Vector3 DeleteLineEnd;
    engine::Vector3 RightAngleP1;
    engine::Vector3 RightAngleP2;
    engine::Weak<Branch> HoldForDeleteBranch;
    /// The main menu, whose slot index names a new tree.
    engine::Weak<LoadScreen> oLoadScreen;
    engine::Weak<engine::SceneObject> ConfirmDeleteButton;
    engine::Weak<engine::SceneObject> CancelDeleteButton;
    static constexpr float kCutBandPixels = 10.0f;
    static constexpr int kTrunkUncuttableNodes = 10;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    LoadScreen* MainMenu();
    Branch* MakeBranch(engine::Transform* a_tParent);
    void FillSoil();
    void UpdateMidTreePoint();
    void TryBranchAttempt();
    /// False when the node is part of the trunk's protected base and stays.
    bool MarkCut(Node& a_nNode, bool a_bTrunk);
    void StepScheduledSave();

    int iSaveDueFrame_ = -1;

    unsigned iBranchRadiusCurveVersion = 1;
};

} // namespace Verdane
