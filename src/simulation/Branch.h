// A branch: a chain of nodes from its base (index 0) to its tip, the tube drawn through them and
// the leaf cluster at the tip. Grows one node at a time along its growth curve.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "simulation/CurveFollower.h"
#include "simulation/Node.h"

namespace engine {
class Material;
class TubeMesh;
struct Template;
}

namespace Verdane {

class BezierCurve;
class LeafGrowth;
class TreeManager;
class TreeColour;

class Branch : public TarnwickCore::BehaviourExtended {
public:
    /// Sets a new branch up on its parent node (or finishes a loaded one, whose nodes exist).
    void Initialise(Node* a_nParentNode);
    void LoadFromSave(const std::string& a_sName, std::vector<std::unique_ptr<Node>> a_nNodes,
                      engine::Vector3 a_vGrowDirection, const std::string& a_sBranchID, Node* a_nParentNode);

    void GrowBranch(float a_fTime);
    void GrowBranchLength(float a_fTime);
    /// False once the branch has all the nodes it may have.
    bool AddNewNode();
    void CalculateMaxRadius();
    /// Hands the nodes' positions, radii and colours to the tube.
    void UpdateTube();
    /// The same, only when a node moved, thickened, came or went since the tube was last built
    /// (or the tube's settings changed); true when it rebuilt.
    bool UpdateTubeIfChanged();
    void SetTreeColour();
    void UpdateWaterValue(float a_fWaterValue, bool a_bFlash);
    void ToggleLeafOnOff(bool a_on);

    /// The radius cap of the node at a_iIndex: the radius curve (clamped to [0, 1]) at index ÷ node
    /// count, times fMaxRadius.
    float RadiusCap(int a_iIndex);
    /// The node after a_nNode in this branch, or none.
    Node* NodeAfter(const Node* a_nNode) const;
    int NodeCount() const { return static_cast<int>(nNodes.size()); }
    /// a_iCount points along the growth curve from where the tip has got to the curve's end: where
    /// the branch is still heading.
    void PathAhead(int a_iCount, std::vector<engine::Vector3>& a_vOut) const;

    /// A template of a plain branch object: tube, growth curve, branch and a leaf-cluster child.
    static engine::Template MakeTemplate(const std::string& a_sName = "Branch");

    engine::TubeMesh* tube = nullptr;
    LeafGrowth* oLeaf = nullptr;
    BezierCurve* oGrowthCurve = nullptr;
    std::string sBranchID;
    std::vector<std::unique_ptr<Node>> nNodes;
    Node* nParentNode = nullptr;
    std::vector<engine::Weak<Branch>> l_oChildBranches;
    engine::Vector3 vGrowthDirection{0.0f, 1.0f, 0.0f};
    engine::Vector3 vGrowthLineDirection;
    float fMaxRadius = 5.0f;
    int iMaxNodes = 0;
    float fLineLength = 50.0f;
    float fGrowthCurveStepSize = 0.01f;
    int GrowthWithoutChange = 1;
    float MaxGrowthAngle = 70.0f;
    float MinGrowthAngle = 50.0f;
    bool bDestroyBranch = false;
    std::vector<Node*> BrokenNodes;
    int iWaitFrames = 0;
    // The bark colours the material receives ("_Color", "_Color2"); applied by the renderer.
    engine::Color cColour1;
    engine::Color cColour2;
    int iCompletedWatering = 0;
    /// The tip is at the end of its growth curve: the branch stops lengthening until steered.
    bool bReachedCurveEnd = false;
    /// The length a trunk would have grown since its curve ended; it keeps thickening by it.
    float fLengthPastCurve = 0.0f;

protected:
    /// Recomputes the caps and carries out cuts: drops the cut nodes and everything beyond, marks
    /// the branches growing from them, removes the branch when it became too short, and saves a few
    /// frames later.
    void Update() override;

private:
    // A cut node that still carries a child branch: kept alive while the child, which points at it,
    // waits for its own step to remove itself.
    struct DetachedNode {
        std::unique_ptr<Node> node;
        engine::Weak<Branch> child;
    };

    void ApplyBark(const TreeColour* a_oColour, engine::Material& a_oMaterial);
    void QueueCutOfLostParent();
    void ApplyCut();
    void DetachNodesFrom(int a_iIndex);
    bool TooShortForItsParent() const;
    void RemoveFromTree();
    void StepSaveCountdown();
    engine::Vector3 StartDirection(Node* a_nParentNode);
    void SetGrowthCurve();
    void RetraceGrowthCurve();
    void TakeUpThickness();
    /// True when the fractions were recomputed.
    bool EnsureCapFractions();
    void GrowRadii(float a_fTime);
    void AppendNode(engine::Vector3 a_vPosition, Node* a_nParent);
    void LogTimeOut(int a_iNodesAdded, bool a_bFailedToAdd) const;

    // The radius curve at index ÷ count for every index, for the node count it was made for.
    std::vector<float> capFractions_;
    int capFractionsCount_ = -1;
    unsigned capFractionsCurveVersion_ = 0;
    bool radiiSettled_ = false;
    float settledMaxRadius_ = 0.0f;
    std::vector<DetachedNode> detached_;
    CurveFollower follower_;
    // Reused by UpdateTube so a rebuild allocates nothing.
    std::vector<engine::Vector3> tubePoints_;
    std::vector<float> tubeRadii_;
    std::vector<engine::Color32> tubeColours_;
    // What the tube was last built from, to know whether a rebuild would change anything.
    uint64_t builtTubeVersion_ = 0;
    int builtSides_ = -1;
    float builtUvUnits_ = 0.0f;
};

} // namespace Verdane
