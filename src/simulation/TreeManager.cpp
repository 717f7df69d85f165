#include "simulation/TreeManager.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/audio/AudioManager.h"
#include "core/logging/DebugTools.h"
#include "core/shared/FloatVar.h"
#include "core/files/SaveRequests.h"
#include "engine/curves/CurveJson.h"
#include "engine/math/Random.h"
#include "engine/input/InputState.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/InstanceSlot.h"
#include "simulation/LeafGrowth.h"
#include "simulation/ScreenProjection.h"
#include "simulation/TimeManager.h"
#include "ui/LoadScreen.h"

namespace Verdane {

namespace {

constexpr float kPickRadiusPixels = 20.0f;
constexpr float kTubeUpdateInterval = 0.1f;
constexpr int kTargetFrameRate = 30;

void PlayCutSound(engine::Vector3 a_vAt) {
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance())
        audio->PlayAudioClip("CutBranch", a_vAt, 1.0f);
}


engine::Vector3 Flat(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }

// The authored profiles' fallbacks, used until content is loaded: a trunk that flares at the base
// and tapers to a fine tip, and leaves that fill out as the branch lengthens.
engine::AnimationCurve DefaultRadiusCurve() {
    return engine::AnimationCurve({{0.0f, 1.0f, -3.0f, -3.0f},
                                   {0.1f, 0.78f, -1.2f, -1.2f},
                                   {0.6f, 0.45f, -0.7f, -0.7f},
                                   {1.0f, 0.1f, -0.9f, -0.9f}});
}

engine::AnimationCurve DefaultLeafCurve() {
    return engine::AnimationCurve({{0.0f, 0.15f, 3.0f, 3.0f},
                                   {0.1f, 0.4f, 1.8f, 1.8f},
                                   {0.5f, 0.8f, 0.6f, 0.6f},
                                   {1.0f, 1.0f, 0.1f, 0.1f}});
}

} // namespace

TreeManager::TreeManager()
    : oBranchTemplate(Branch::MakeTemplate()),
      nSeedNode(std::make_unique<Node>(engine::Vector3::zero(), nullptr, nullptr, 0, true)),
      BranchRadiusCurve(DefaultRadiusCurve()),
      oLeafGrowthCurve(DefaultLeafCurve()) {}

TreeManager* TreeManager::Instance() { return InstanceSlot<TreeManager>::Get(); }

void TreeManager::Awake() {
    if (!InstanceSlot<TreeManager>::Register(this)) return;
    // The tree changes slowly; a low frame rate saves the phone's battery.
    scene()->time().targetFrameRate = kTargetFrameRate;
}

void TreeManager::Start() {
    if (engine::SceneObject* weeds = scene()->Find("WeedObjects"))
        oWeedSpawner = weeds->GetComponent<WeedSpawning>();
}

Branch* TreeManager::MakeBranch(engine::Transform* a_tParent) {
    engine::SceneObject* copy = scene()->Instantiate(oBranchTemplate, a_tParent);
    Branch* branch = copy ? copy->GetComponent<Branch>() : nullptr;
    if (!branch) {
        TarnwickCore::DebugTools::Log("The branch template has no branch component", "TreeManager");
        return nullptr;
    }
    branch->MinGrowthAngle = fBranchMinGrowthAngle;
    branch->MaxGrowthAngle = fBranchMaxGrowthAngle;
    return branch;
}

std::string TreeManager::SpawnInitialTree(bool a_bNew) {
    if (Branch* trunk = MakeBranch(tTransform())) {
        oBranches.push_back(engine::Weak<Branch>(trunk));
        trunk->Initialise(nSeedNode.get());
    }
    FillSoil();
    // Named after the slot in force: the one the main menu shows, which it set before making the tree.
    const LoadScreen* menu = MainMenu();
    SetTreeName(sDefaultTreeName + std::to_string((menu ? menu->CurrentSaveIndex() : 0) + 1));
    if (TimeManager* clock = TimeManager::Instance()) {
        clock->SetTreeStartDate(clock->GetCurrentDateTime());
        clock->SetTreeAge(0.0f);
        clock->ResetTime();
        clock->PassTime(TimeManager::kNewTreeSeconds);
    }
    if (a_bNew) return scene()->Service<TarnwickCore::SaveRequests>().SaveNewTree();
    scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
    return {};
}

// Through the water manager when the scene has one, so the soil shows it; otherwise straight into
// the shared level that growth reads.
void TreeManager::FillSoil() {
    if (WaterManager* water = WaterManager::Instance()) {
        water->SetWaterLevel(1.0f);
        return;
    }
    BonsaiGlobal::oWaterLevel()->SetValue(1.0f);
    SetTreeWaterValue(BonsaiGlobal::CurrentWaterLevel(), false);
}

void TreeManager::SetTreeName(const std::string& a_sName) {
    sTreeName = a_sName;
    if (ui_tInGameName) ui_tInGameName->text = a_sName;
    if (LoadScreen* menu = MainMenu()) menu->UpdateTreeName();
}

LoadScreen* TreeManager::MainMenu() {
    if (!oLoadScreen) oLoadScreen = LoadScreen::Find(*scene());
    return oLoadScreen.Get();
}

std::string TreeManager::RequestBranchID() { return std::to_string(++iBranchIDIncrement); }

std::vector<Branch*> TreeManager::Branches() const {
    std::vector<Branch*> out;
    out.reserve(oBranches.size());
    for (const auto& b : oBranches)
        if (Branch* branch = b.Get()) out.push_back(branch);
    return out;
}

void TreeManager::GrowBranchesAndLeaves(float a_fTimePassed) {
    // Branches removed by pruning drop out of the list here.
    std::erase_if(oBranches, [](const engine::Weak<Branch>& b) { return !b; });
    // By index: nothing spawns during growth, but a branch's growth must not see a moved list.
    for (size_t i = 0; i < oBranches.size(); ++i)
        if (Branch* branch = oBranches[i].Get()) branch->GrowBranch(a_fTimePassed);
}

void TreeManager::NewBranchTimer(float a_fTimePassed) {
    std::erase_if(oBranches, [](const engine::Weak<Branch>& b) { return !b; });
    if (oBranches.empty() || BranchCount() >= MaximumBranches) return;
    fNewBranchTimer += a_fTimePassed;
    const float period = BonsaiGlobal::fAttemptNewBranchGrowthPeriod();
    // Every whole period makes one attempt, the last one of a slice included.
    while (fNewBranchTimer >= period && period > 0.0f) {
        fNewBranchTimer -= period;
        TryBranchAttempt();
        if (BranchCount() >= MaximumBranches) {
            fNewBranchTimer = 0.0f;
            return;
        }
    }
}

// A new branch catches up with the rest of the slice that is still on the timer.
void TreeManager::TryBranchAttempt() {
    Branch* branch = oBranches[static_cast<size_t>(random().Range(0, BranchCount()))].Get();
    if (!branch) return;
    const int k = GetNewBranchOffset(branch);
    if (k >= branch->NodeCount() - 1) return;
    Node* node = branch->nNodes[static_cast<size_t>(k)].get();
    if (node->bHasChildBranch || !SpawnBranch(node)) return;
    Branch* grown = oBranches.back().Get();
    grown->GrowBranch(fNewBranchTimer);
    if (grown->oLeaf) grown->oLeaf->HandleGrowth(fNewBranchTimer);
}

int TreeManager::GetNewBranchOffset(const Branch* a_oSelectedBranch, int /*a_iAdditionalBranchOffset*/) const {
    const int n = a_oSelectedBranch ? static_cast<int>(a_oSelectedBranch->l_oChildBranches.size()) : 0;
    if (n == 0) return Offset;
    const int spread = std::max(static_cast<int>(static_cast<float>(n) * 1.618f), 1);
    return Offset * (n + 1) - Offset + std::clamp(Offset / spread, 15, 45);
}

bool TreeManager::SpawnBranch(Node* a_nParentNode) {
    if (!a_nParentNode || !a_nParentNode->oBranch) return false;
    Branch* parent = a_nParentNode->oBranch;
    Branch* branch = MakeBranch(parent->tTransform());
    if (!branch) return false;
    oBranches.push_back(engine::Weak<Branch>(branch));
    branch->Initialise(a_nParentNode);
    a_nParentNode->AddChildBranch(branch);
    parent->l_oChildBranches.push_back(engine::Weak<Branch>(branch));
    return true;
}

void TreeManager::SetTreeWaterValue(float a_fWaterValue, bool a_bFlash) {
    for (const auto& b : oBranches)
        if (Branch* branch = b.Get()) branch->UpdateWaterValue(a_fWaterValue, a_bFlash);
}

void TreeManager::ToggleLeavesOnOff(bool a_on) {
    for (const auto& b : oBranches)
        if (Branch* branch = b.Get()) branch->ToggleLeafOnOff(a_on);
}

void TreeManager::UpdateAllTubes() {
    for (const auto& b : oBranches)
        if (Branch* branch = b.Get()) branch->UpdateTube();
}

// A tube whose nodes are as they were would be rebuilt into the same mesh; only the others are.
int TreeManager::UpdateChangedTubes() {
    int rebuilt = 0;
    for (const auto& b : oBranches)
        if (Branch* branch = b.Get()) rebuilt += branch->UpdateTubeIfChanged() ? 1 : 0;
    return rebuilt;
}

void TreeManager::Update() {
    fUpdateTimer += time().deltaTime;
    if (fUpdateTimer > kTubeUpdateInterval && !oBranches.empty()) {
        UpdateChangedTubes();
        fUpdateTimer = 0.0f;
    }
    if (bForceTubeUpdate) {
        UpdateChangedTubes();
        bForceTubeUpdate = false;
    }
    UpdateMidTreePoint();
    StepScheduledSave();
}

void TreeManager::ScheduleSave(int a_iFrames) {
    if (a_iFrames <= 0) {
        scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
        return;
    }
    // Counted by frame number, so the order of this step and the branches' steps does not matter.
    const int due = time().frameCount + a_iFrames;
    iSaveDueFrame_ = iSaveDueFrame_ >= 0 ? std::min(iSaveDueFrame_, due) : due;
}

void TreeManager::StepScheduledSave() {
    if (iSaveDueFrame_ < 0 || time().frameCount < iSaveDueFrame_) return;
    iSaveDueFrame_ = -1;
    scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
}

// The box spanned by the branch tips and the origin.
void TreeManager::UpdateMidTreePoint() {
    vMinNodePos = engine::Vector3::zero();
    vMaxNodePos = engine::Vector3::zero();
    for (const auto& b : oBranches) {
        Branch* branch = b.Get();
        if (!branch || branch->nNodes.empty()) continue;
        const engine::Vector3 tip = branch->nNodes.back()->vPosition;
        for (int axis = 0; axis < 3; ++axis) {
            if (tip[axis] > vMaxNodePos[axis]) vMaxNodePos[axis] = tip[axis];
            else if (tip[axis] < vMinNodePos[axis]) vMinNodePos[axis] = tip[axis];
        }
    }
    MidTreePoint = (vMinNodePos + vMaxNodePos) * 0.5f;
}

Node* TreeManager::GetNodeTouchingPoint() {
    return GetNodeTouchingArbitraryPoint(scene()->input().mousePosition());
}

Node* TreeManager::GetNodeTouchingArbitraryPoint(engine::Vector3 a_vPoint) {
    engine::Camera* camera = oMainCamera();
    if (!camera) return nullptr;
    Node* best = nullptr;
    float bestDistance = kPickRadiusPixels;
    const ScreenProjection projection(*camera);
    for (const auto& b : oBranches) {
        Branch* branch = b.Get();
        if (!branch) continue;
        for (const auto& node : branch->nNodes) {
            const engine::Vector3 screen = projection.ToScreen(node->vPosition);
            // A node behind the camera projects mirrored onto the screen; it cannot be under a finger.
            if (screen.z < 0.0f) continue;
            const float d = engine::Vector3::Distance(a_vPoint, engine::Vector3(screen.x, screen.y, 0.0f));
            if (d < bestDistance) {
                best = node.get();
                bestDistance = d;
            }
        }
    }
    return best;
}

void TreeManager::GetOriginForDelete() { DeleteLineOrigin = scene()->input().mousePosition(); }

void TreeManager::GetEndForDelete() { DeleteLineEnd = scene()->input().mousePosition(); }

int TreeManager::HandleDelete() {
    engine::Camera* camera = oMainCamera();
    const engine::Vector3 O = Flat(DeleteLineOrigin);
    const engine::Vector3 E = Flat(DeleteLineEnd);
    const engine::Vector3 along = E - O;
    const float length = along.Magnitude();
    // A tap has no direction to cut across.
    if (!camera || !(length > 0.0f)) return 0;
    const engine::Vector3 n = engine::Vector3(-along.y, along.x, 0.0f) / length * kCutBandPixels;
    const engine::Vector3 bottomCentre(static_cast<float>(camera->pixelWidth() / 2), 0.0f, 0.0f);
    RightAngleP1 = O + n;
    RightAngleP2 = E + n;
    if (engine::Vector3::Distance(RightAngleP1, bottomCentre) < engine::Vector3::Distance(O, bottomCentre)) {
        RightAngleP1 = O - n;
        RightAngleP2 = E - n;
    }
    const std::array<engine::Vector3, 4> band{O, E, RightAngleP2, RightAngleP1};
    const ScreenProjection projection(*camera);
    // Copied: marking touches no list, but the sound and the undo capture must not see a moved one.
    const std::vector<Branch*> branches = Branches();
    int refused = 0;
    for (size_t i = 0; i < branches.size(); ++i) {
        for (const auto& node : branches[i]->nNodes) {
            const engine::Vector3 screen = projection.ToScreen(node->vPosition);
            // A node behind the camera projects mirrored onto the screen; no line can cross it.
            if (screen.z < 0.0f || !IsPointInPolygon4(band, Flat(screen))) continue;
            if (!MarkCut(*node, i == 0)) ++refused;
            break;
        }
    }
    return refused;
}

// A refused cut makes no cutting sound: the gesture answers it with its own refusal.
bool TreeManager::MarkCut(Node& a_nNode, bool a_bTrunk) {
    // Every cut first keeps the tree as it was, so the player can take the cut back.
    scene()->Service<TarnwickCore::SaveRequests>().StoreUndoStep();
    // The trunk's first nodes are the base of the whole tree; a line cannot take them.
    if (a_bTrunk && a_nNode.iIndex <= kTrunkUncuttableNodes) return false;
    a_nNode.bDelete = true;
    PlayCutSound(a_nNode.vPosition);
    return true;
}

bool TreeManager::IsPointInPolygon4(const std::array<engine::Vector3, 4>& a_vPolygon, engine::Vector3 a_vTestPoint) {
    bool inside = false;
    const float x = a_vTestPoint.x, y = a_vTestPoint.y;
    for (size_t i = 0, j = a_vPolygon.size() - 1; i < a_vPolygon.size(); j = i++) {
        const engine::Vector3& pi = a_vPolygon[i];
        const engine::Vector3& pj = a_vPolygon[j];
        if (!((pi.y < y && y <= pj.y) || (pj.y < y && y <= pi.y))) continue;
        if (pi.x + (y - pi.y) / (pj.y - pi.y) * (pj.x - pi.x) < x) inside = !inside;
    }
    return inside;
}

void TreeManager::DeleteHeldBranch(Node* a_nTarget) {
    Branch* branch = a_nTarget ? a_nTarget->oBranch : nullptr;
    HoldForDeleteBranch = engine::Weak<Branch>(branch);
    // As a cut does, the removal keeps the tree as it was first.
    scene()->Service<TarnwickCore::SaveRequests>().StoreUndoStep();
    if (branch && !IsTrunk(branch)) {
        if (!branch->nNodes.empty()) branch->nNodes.front()->bDelete = true;
    } else if (branch && branch->NodeCount() > kTrunkUncuttableNodes) {
        branch->nNodes[static_cast<size_t>(kTrunkUncuttableNodes)]->bDelete = true;
    }
    bForceTubeUpdate = true;
    if (a_nTarget) PlayCutSound(a_nTarget->vPosition);
}

void TreeManager::ClearHeldBranch() {
    HoldForDeleteBranch = engine::Weak<Branch>();
    if (engine::SceneObject* confirm = ConfirmDeleteButton.Get()) confirm->SetActive(false);
    if (engine::SceneObject* cancel = CancelDeleteButton.Get()) cancel->SetActive(false);
}

bool TreeManager::IsTrunk(const Branch* a_oBranch) const {
    for (const auto& b : oBranches)
        if (Branch* branch = b.Get()) return branch == a_oBranch;
    return false;
}

void TreeManager::RemoveBranch(const Branch* a_oBranch) {
    std::erase_if(oBranches, [&](const engine::Weak<Branch>& b) { return !b || b.Get() == a_oBranch; });
}

void TreeManager::SetBranchRadiusCurve(engine::AnimationCurve a_oCurve) {
    BranchRadiusCurve = std::move(a_oCurve);
    ++iBranchRadiusCurveVersion;
}

bool TreeManager::LoadCurves(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        TarnwickCore::DebugTools::Log("Could not read tree curves from " + a_sPath, "TreeManager");
        return false;
    }
    std::string error;
    if (j.contains("BranchRadiusCurve")) SetBranchRadiusCurve(engine::CurveFromJson(j["BranchRadiusCurve"], &error));
    if (j.contains("oLeafGrowthCurve")) oLeafGrowthCurve = engine::CurveFromJson(j["oLeafGrowthCurve"], &error);
    if (j.contains("MaximumBranches") && j["MaximumBranches"].is_number_integer())
        MaximumBranches = j["MaximumBranches"].get<int>();
    if (j.contains("Offset") && j["Offset"].is_number_integer()) Offset = std::max(1, j["Offset"].get<int>());
    if (j.contains("BranchGrowthAngles") && j["BranchGrowthAngles"].is_array() && j["BranchGrowthAngles"].size() == 2 &&
        j["BranchGrowthAngles"][0].is_number() && j["BranchGrowthAngles"][1].is_number()) {
        fBranchMinGrowthAngle = j["BranchGrowthAngles"][0].get<float>();
        fBranchMaxGrowthAngle = j["BranchGrowthAngles"][1].get<float>();
    }
    if (!error.empty()) TarnwickCore::DebugTools::Log("Tree curves: " + error, "TreeManager");
    return true;
}

} // namespace Verdane
