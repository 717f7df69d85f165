#include "simulation/Branch.h"

#include <algorithm>
#include <cmath>

#include "core/logging/DebugTools.h"
#include "core/files/SaveRequests.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/BezierCurve.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/LeafGrowth.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeManager.h"
#include "simulation/TreeTypeManager.h"

namespace Verdane {

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Bark for a scene without a species manager: a warm brown darkening towards the base.
constexpr engine::Color kFallbackBark1{0.36f, 0.25f, 0.17f, 1.0f};
constexpr engine::Color kFallbackBark2{0.47f, 0.35f, 0.24f, 1.0f};

// The unit vector, or the fallback when v has no direction.
engine::Vector3 NormalisedOr(engine::Vector3 v, engine::Vector3 fallback) {
    engine::Vector3 n = v.Normalized();
    return n == engine::Vector3::zero() ? fallback : n;
}

} // namespace

void Branch::Initialise(Node* a_nParentNode) {
    tube = GetComponent<engine::TubeMesh>();
    oLeaf = GetComponentInChildren<LeafGrowth>(true);
    if (oLeaf && !oLeaf->o_Branch) oLeaf->o_Branch = this;
    oGrowthCurve = GetComponent<BezierCurve>();
    nParentNode = a_nParentNode;
    const bool loaded = !nNodes.empty();
    if (!loaded && a_nParentNode) {
        if (TreeManager* tree = TreeManager::Instance()) sBranchID = "Branch" + tree->RequestBranchID();
        if (!a_nParentNode->bSeedNode) {
            vGrowthDirection = StartDirection(a_nParentNode);
            vGrowthLineDirection = vGrowthDirection;
        }
        const engine::Vector3 base = a_nParentNode->vPosition;
        AppendNode(base, a_nParentNode);
        AppendNode(base + vGrowthDirection, nNodes.back().get());
    }
    CalculateMaxRadius();
    SetTreeColour();
    // A saved branch whose tip had arrived had its length: its curve is traced back along its own
    // nodes, ending at the tip, so opening a tree does not grow every branch a new curve's length.
    if (loaded && nNodes.back()->bHasReachedFinalLength) RetraceGrowthCurve();
    else SetGrowthCurve();
    if (loaded) TakeUpThickness();
    UpdateWaterValue(BonsaiGlobal::CurrentWaterLevel(), false);
}

void Branch::LoadFromSave(const std::string& a_sName, std::vector<std::unique_ptr<Node>> a_nNodes,
                          engine::Vector3 a_vGrowDirection, const std::string& a_sBranchID, Node* a_nParentNode) {
    gameObject()->SetName(a_sName);
    sBranchID = a_sBranchID;
    nNodes = std::move(a_nNodes);
    for (auto& node : nNodes) node->oBranch = this;
    vGrowthDirection = a_vGrowDirection;
    Initialise(a_nParentNode);
    if (!a_nParentNode) return;
    a_nParentNode->AddChildBranch(this);
    if (!a_nParentNode->bSeedNode && a_nParentNode->oBranch)
        a_nParentNode->oBranch->l_oChildBranches.push_back(engine::Weak<Branch>(this));
    if (TreeManager* tree = TreeManager::Instance()) tree->oBranches.push_back(engine::Weak<Branch>(this));
}

void Branch::AppendNode(engine::Vector3 a_vPosition, Node* a_nParent) {
    nNodes.push_back(std::make_unique<Node>(a_vPosition, a_nParent, this, NodeCount(), false));
}

// The parent's growing direction turned a branch-specific angle around itself gives a direction at
// right angles to the parent; leaning it 50° to 70° towards the parent's own direction makes the
// new branch leave at 20° to 40° from its parent.
engine::Vector3 Branch::StartDirection(Node* a_nParentNode) {
    Branch* parent = a_nParentNode->oBranch;
    const engine::Vector3 p = a_nParentNode->vPosition;
    const int n = parent ? static_cast<int>(parent->l_oChildBranches.size()) : 0;
    engine::Vector3 d = parent ? parent->vGrowthLineDirection : engine::Vector3::up();
    if (d == engine::Vector3::zero() && parent) {
        Node* next = parent->NodeAfter(a_nParentNode);
        d = next ? p - next->vPosition : parent->vGrowthDirection;
    }
    d = NormalisedOr(d, engine::Vector3::up());
    // A parent heading exactly along x has no cross product with x; z serves as the reference then.
    engine::Vector3 r = engine::Vector3::Cross(engine::Vector3::right(), d).Normalized();
    if (r == engine::Vector3::zero()) r = engine::Vector3::Cross(engine::Vector3::forward(), d).Normalized();

    const int R = random().Range(140, 150);
    const int A = std::max((R * (1 + n)) % 360, 1);
    const engine::Vector3 v = engine::Vector3::RotateAroundAxis(r, d, static_cast<float>(A)).Normalized();
    const float vm = v.Magnitude();
    const engine::Vector3 b = vm > 0.0f ? v / std::min(vm, 1.0f) : v;
    const engine::Vector3 before = a_nParentNode->nParentNode ? a_nParentNode->nParentNode->vPosition : p - d;
    const engine::Vector3 a = NormalisedOr(p - before, d);
    const engine::Vector3 s = engine::Vector3::RotateAroundAxis(b * -2.0f, a, 90.0f).Normalized();
    const float theta = random().Range(MinGrowthAngle, MaxGrowthAngle);
    return NormalisedOr(engine::Vector3::RotateAroundAxis(v, s, theta), v);
}

// The curve leaves the tip along the last segment and bends towards the growth direction.
void Branch::SetGrowthCurve() {
    if (!oGrowthCurve || nNodes.size() < 2) return;
    const engine::Vector3 L = nNodes.back()->vFinalPosition;
    const engine::Vector3 P = nNodes[nNodes.size() - 2]->vFinalPosition;
    const engine::Vector3 u = vGrowthDirection;
    oGrowthCurve->points = std::make_shared<BezierCurve::Points>(BezierCurve::Points{
        L, L + (L - P) * 20.0f, L + u * (0.8f * fLineLength), L + u * fLineLength});
}

// The thickening past its curve's end is not saved; a saved trunk takes it up from its radii, so
// its cap is where its thickest node says it had got.
void Branch::TakeUpThickness() {
    if (!nParentNode || !nParentNode->bSeedNode || nNodes.empty()) return;
    EnsureCapFractions();
    float needed = 0.0f;
    for (const auto& node : nNodes) {
        const float fraction = capFractions_[static_cast<size_t>(node->iIndex)];
        if (fraction > 1e-3f) needed = std::max(needed, node->fRadius / fraction);
    }
    const float length = needed / BonsaiGlobal::fTrunkMaxRadius * 200.0f;
    fLengthPastCurve = std::max(0.0f, length - static_cast<float>(NodeCount())) * BonsaiGlobal::fDistanceBetweenNodes;
    CalculateMaxRadius();
}

// Through the nodes a third and two thirds along the branch's last fLineLength units, from there to
// the tip; a cut branch then grows back along the shape it had.
void Branch::RetraceGrowthCurve() {
    if (!oGrowthCurve || nNodes.size() < 2) return;
    const int last = NodeCount() - 1;
    const int first = std::max(1, last - static_cast<int>(std::lround(fLineLength)));
    const int span = last - first;
    auto at = [this](int i) { return nNodes[static_cast<size_t>(i)]->vFinalPosition; };
    const engine::Vector3 p0 = at(first), p3 = at(last);
    // The inner control points that make the curve pass through both nodes at t = 1/3 and 2/3.
    const engine::Vector3 a = at(first + span / 3) * 27.0f - p0 * 8.0f - p3;
    const engine::Vector3 b = at(first + (2 * span) / 3) * 27.0f - p0 - p3 * 8.0f;
    oGrowthCurve->points = std::make_shared<BezierCurve::Points>(
        BezierCurve::Points{p0, (a * 2.0f - b) / 18.0f, (b * 2.0f - a) / 18.0f, p3});
}

void Branch::GrowBranch(float a_fTime) {
    GrowBranchLength(a_fTime);
    GrowRadii(a_fTime);
    if (oLeaf) oLeaf->HandleGrowth(a_fTime);
}

// Once every node has reached its cap nothing can change until the caps do (a node added, the
// branch's cap moved, a new radius profile), so a grown tree skips the walk over its nodes.
void Branch::GrowRadii(float a_fTime) {
    const bool capsMoved = EnsureCapFractions() || fMaxRadius != settledMaxRadius_;
    if (radiiSettled_ && !capsMoved) return;
    const float rate = BonsaiGlobal::fTreeGrowthRate();
    bool settled = true;
    for (auto& node : nNodes) {
        const float cap = capFractions_[static_cast<size_t>(node->iIndex)] * fMaxRadius;
        node->GrowRadius(a_fTime, rate, cap);
        settled = settled && node->fRadius >= cap;
    }
    radiiSettled_ = settled;
    settledMaxRadius_ = fMaxRadius;
}

void Branch::GrowBranchLength(float a_fTime) {
    if (nNodes.empty()) return;
    constexpr int kMaxPasses = 100;
    int added = 0;
    float t = a_fTime;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        Node* last = nNodes.back().get();
        t = last->GrowLength(t);
        if (last->bHasReachedFinalLength) {
            const int before = NodeCount();
            if (!AddNewNode()) {
                // Done lengthening: the growth it would have had thickens it instead.
                if (bReachedCurveEnd && t > 0.0f)
                    fLengthPastCurve += BonsaiGlobal::fTreeGrowthRate() * (1.0f - last->GetSpeedMultiplier()) * t;
                return;
            }
            added += NodeCount() - before;
        }
        if (!(t > 0.0f)) return;
    }
    LogTimeOut(added, false);
}

void Branch::LogTimeOut(int a_iNodesAdded, bool a_bFailedToAdd) const {
    const Node* last = nNodes.back().get();
    const int frame = scene() ? scene()->time().frameCount : 0;
    TarnwickCore::DebugTools::Log("Timed out. This needs attention. Happened after " + std::to_string(a_iNodesAdded) +
                                  " nodes were added. BranchID: " + sBranchID + ". FrameNo: " + std::to_string(frame) +
                                  ". Last node reached final length: " + TrueFalse(last->bHasReachedFinalLength) +
                                  ". Tried and failed to add new node: " + TrueFalse(a_bFailedToAdd));
}

bool Branch::AddNewNode() {
    if (NodeCount() >= iMaxNodes || nNodes.empty()) return false;
    Node* last = nNodes.back().get();
    const float step = fGrowthCurveStepSize * static_cast<float>(GrowthWithoutChange);
    const engine::Vector3 c = oGrowthCurve ? follower_.SteeringPoint(*oGrowthCurve, last->vPosition, step,
                                                                     BonsaiGlobal::fDistanceBetweenNodes)
                                           : last->vPosition + vGrowthDirection;
    // At the end of its curve the branch has its length; only steering gives it more.
    bReachedCurveEnd = oGrowthCurve && follower_.ReachedEnd(BonsaiGlobal::fDistanceBetweenNodes);
    if (bReachedCurveEnd) return false;
    vGrowthLineDirection = NormalisedOr(c - last->vPosition, NormalisedOr(vGrowthDirection, engine::Vector3::up()));
    const engine::Vector3 next = last->vPosition + vGrowthLineDirection * BonsaiGlobal::fDistanceBetweenNodes;
    if (!last->bHasReachedFinalLength) return true;
    AppendNode(next, last);
    ++GrowthWithoutChange;
    return true;
}

void Branch::CalculateMaxRadius() {
    if (!nParentNode) return;
    if (nParentNode->bSeedNode) {
        constexpr float cap = BonsaiGlobal::fTrunkMaxRadius;
        // A trunk that has its length keeps thickening as if it were still lengthening.
        const float length = static_cast<float>(NodeCount()) + fLengthPastCurve / BonsaiGlobal::fDistanceBetweenNodes;
        fMaxRadius = std::min(cap * (length / 200.0f), cap);
        iMaxNodes = static_cast<int>(std::floor(cap * (cap / 7.0f * 40.0f)));
        return;
    }
    fMaxRadius = nParentNode->fRadius * BonsaiGlobal::fChildBranchRadiusRatio;
    const Branch* parent = nParentNode->oBranch;
    const int parentCount = parent ? parent->NodeCount() : 0;
    iMaxNodes = static_cast<int>(std::floor(static_cast<float>(parentCount - nParentNode->iIndex) * 0.5f));
}

bool Branch::EnsureCapFractions() {
    TreeManager* tree = TreeManager::Instance();
    const unsigned curveVersion = tree ? tree->BranchRadiusCurveVersion() : 0;
    if (capFractionsCount_ == NodeCount() && capFractionsCurveVersion_ == curveVersion) return false;
    const int count = NodeCount();
    capFractions_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float at = static_cast<float>(i) / static_cast<float>(count);
        capFractions_[static_cast<size_t>(i)] =
            engine::Mathf::Clamp01(tree ? tree->BranchRadiusCurve.Evaluate(at) : 1.0f);
    }
    capFractionsCount_ = count;
    capFractionsCurveVersion_ = curveVersion;
    return true;
}

float Branch::RadiusCap(int a_iIndex) {
    EnsureCapFractions();
    if (a_iIndex < 0 || a_iIndex >= NodeCount()) return 0.0f;
    return capFractions_[static_cast<size_t>(a_iIndex)] * fMaxRadius;
}

void Branch::PathAhead(int a_iCount, std::vector<engine::Vector3>& a_vOut) const {
    if (oGrowthCurve) {
        follower_.PathAhead(*oGrowthCurve, a_iCount, a_vOut);
        return;
    }
    const engine::Vector3 tip = nNodes.empty() ? engine::Vector3::zero() : nNodes.back()->vPosition;
    a_vOut.assign(static_cast<size_t>(std::max(a_iCount, 2)), tip);
}

Node* Branch::NodeAfter(const Node* a_nNode) const {
    if (!a_nNode || a_nNode->oBranch != this) return nullptr;
    const int next = a_nNode->iIndex + 1;
    return next < NodeCount() ? nNodes[static_cast<size_t>(next)].get() : nullptr;
}

void Branch::UpdateTube() {
    if (!tube) return;
    const size_t n = nNodes.size();
    tubePoints_.resize(n);
    tubeRadii_.resize(n);
    tubeColours_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Node& node = *nNodes[i];
        tubePoints_[i] = node.vPosition;
        tubeRadii_[i] = node.fRadius;
        tubeColours_[i] = node.cColour;
    }
    tube->SetTube(tubePoints_, tubeRadii_, tubeColours_);
    builtTubeVersion_ = tube->version();
    builtSides_ = tube->settings.sides;
    builtUvUnits_ = tube->settings.uvUnitsPerV;
}

// Reading the nodes costs a small fraction of building the tube, and a grown tree's branches
// mostly stand still.
bool Branch::UpdateTubeIfChanged() {
    if (!tube) return false;
    bool same = tube->version() == builtTubeVersion_ && builtSides_ == tube->settings.sides &&
                builtUvUnits_ == tube->settings.uvUnitsPerV && tubePoints_.size() == nNodes.size();
    for (size_t i = 0; same && i < nNodes.size(); ++i) {
        const Node& node = *nNodes[i];
        same = tubePoints_[i] == node.vPosition && tubeRadii_[i] == node.fRadius && tubeColours_[i] == node.cColour;
    }
    if (same) return false;
    UpdateTube();
    return true;
}

void Branch::SetTreeColour() {
    cColour1 = kFallbackBark1;
    cColour2 = kFallbackBark2;
    TreeTypeManager* types = TreeTypeManager::Instance();
    std::shared_ptr<TreeColour> colour = types ? types->CurrentTreeColour() : nullptr;
    if (colour) {
        cColour1 = colour->cBranch1;
        cColour2 = colour->cBranch2;
    }
    // The template's material is shared by every branch; each branch paints its own copy.
    engine::Renderer* renderer = oRenderer();
    if (!renderer || !renderer->material()) return;
    std::shared_ptr<engine::Material> own = renderer->material()->Clone();
    own->SetColor("_Color", cColour1);
    own->SetColor("_Color2", cColour2);
    ApplyBark(colour.get(), *own);
    renderer->SetMaterial(std::move(own));
}

// The species' bark picture on this branch's material, and the trunk's spread into its roots (a
// look of the tube only: the nodes and what is saved keep their radii).
void Branch::ApplyBark(const TreeColour* a_oColour, engine::Material& a_oMaterial) {
    const bool trunk = nParentNode && nParentNode->bSeedNode;
    if (tube) tube->settings.flare = a_oColour && trunk ? a_oColour->oTrunkFlare : engine::TubeFlare{};
    if (!a_oColour || !a_oColour->tBark) return;
    a_oMaterial.SetTexture("_MainTex", a_oColour->tBark);
    a_oMaterial.SetVector("_MainTex_ST", a_oColour->vBarkTiling);
}

void Branch::UpdateWaterValue(float a_fWaterValue, bool a_bFlash) {
    if (oLeaf) oLeaf->UpdateWaterValue(a_fWaterValue, a_bFlash);
    if (!a_bFlash) return;
    iCompletedWatering = 1;
    if (engine::Renderer* renderer = oRenderer(); renderer && renderer->material())
        renderer->material()->SetInt("_CompletedWatering", 1);
}

void Branch::ToggleLeafOnOff(bool a_on) {
    if (oLeaf) oLeaf->gameObject()->SetActive(a_on);
}

void Branch::Update() {
    if (bDestroyBranch) {
        scene()->Destroy(gameObject());
        // The countdown would die with the object; the tree manager finishes it, so a branch that
        // was removed whole is saved as gone too.
        if (iWaitFrames > 0) {
            if (TreeManager* tree = TreeManager::Instance()) tree->ScheduleSave(iWaitFrames - 1);
            else scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
        }
        iWaitFrames = 0;
        return;
    }
    QueueCutOfLostParent();
    // Child caps follow the parent node as it thickens.
    CalculateMaxRadius();
    ApplyCut();
    StepSaveCountdown();
    std::erase_if(detached_, [](const DetachedNode& d) { return !d.child; });
}

// A branch whose parent node is no longer on its parent branch goes whole.
void Branch::QueueCutOfLostParent() {
    if (!nParentNode || nParentNode->bSeedNode || nNodes.empty()) return;
    const Branch* parent = nParentNode->oBranch;
    const int at = nParentNode->iIndex;
    const bool present = parent && at < parent->NodeCount() && parent->nNodes[static_cast<size_t>(at)].get() == nParentNode;
    if (!present) nNodes.front()->bDelete = true;
}

void Branch::ApplyCut() {
    for (auto& node : nNodes) {
        if (!node->bDelete || node->bOnBrokenList) continue;
        node->bOnBrokenList = true;
        BrokenNodes.push_back(node.get());
    }
    if (BrokenNodes.empty()) return;
    int k = NodeCount();
    for (const Node* broken : BrokenNodes) k = std::min(k, broken->iIndex);
    if (k > 2) vGrowthDirection = nNodes[static_cast<size_t>(k - 1)]->vPosition - nNodes[static_cast<size_t>(k - 2)]->vPosition;
    vGrowthDirection = vGrowthDirection.Normalized();
    DetachNodesFrom(k);
    BrokenNodes.clear();
    follower_.Restart();
    if (TooShortForItsParent()) RemoveFromTree();
    iWaitFrames = 3;
    if (TreeManager* tree = TreeManager::Instance()) tree->ForceTubeUpdate();
}

// Nodes from a_iIndex on leave the branch; their child branches are marked to go whole in their own
// step, so the removal spreads one generation per frame.
void Branch::DetachNodesFrom(int a_iIndex) {
    for (size_t i = static_cast<size_t>(a_iIndex); i < nNodes.size(); ++i) {
        std::unique_ptr<Node>& node = nNodes[i];
        Branch* child = node->oChildBranch.Get();
        if (!child) continue;
        std::erase_if(l_oChildBranches, [&](const engine::Weak<Branch>& b) { return !b || b.Get() == child; });
        if (!child->nNodes.empty()) child->nNodes.front()->bDelete = true;
        node->oChildBranch = engine::Weak<Branch>();
        detached_.push_back({std::move(node), engine::Weak<Branch>(child)});
    }
    nNodes.resize(static_cast<size_t>(a_iIndex));
}

// A branch left with no more than three times its parent's radius plus ten nodes (and at least 11)
// is too short to keep.
bool Branch::TooShortForItsParent() const {
    if (!nParentNode || nParentNode->bSeedNode) return false;
    const int threshold = std::max(static_cast<int>(std::floor(3.0f * nParentNode->fRadius + 10.0f)), 11);
    return NodeCount() <= threshold;
}

void Branch::RemoveFromTree() {
    if (TreeManager* tree = TreeManager::Instance()) tree->RemoveBranch(this);
    if (Branch* parent = nParentNode->oBranch)
        std::erase_if(parent->l_oChildBranches, [&](const engine::Weak<Branch>& b) { return !b || b.Get() == this; });
    nParentNode->bHasChildBranch = false;
    bDestroyBranch = true;
}

void Branch::StepSaveCountdown() {
    if (iWaitFrames < 1) return;
    if (--iWaitFrames == 0) scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
}

engine::Template Branch::MakeTemplate(const std::string& a_sName) {
    engine::Template t;
    t.path = "Prefabs/" + a_sName;
    t.name = a_sName;
    t.build = [a_sName](engine::Scene& scene, engine::Transform* parent) {
        engine::SceneObject* root = scene.CreateObject(a_sName, parent);
        root->AddComponent<engine::TubeMesh>();
        root->AddComponent<BezierCurve>();
        Branch* branch = root->AddComponent<Branch>();
        engine::SceneObject* leaf = scene.CreateObject("Leaf", root->transform());
        leaf->transform()->SetLocalScale(engine::Vector3::zero());
        leaf->AddComponent<LeafGrowth>()->o_Branch = branch;
        return root;
    };
    return t;
}

} // namespace Verdane
