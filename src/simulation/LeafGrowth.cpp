#include "simulation/LeafGrowth.h"

#include <cmath>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/GiveShaderRandom.h"
#include "simulation/LeafType.h"
#include "simulation/TreeColour.h"
#include "simulation/TreeManager.h"
#include "simulation/TreeTypeManager.h"

namespace Verdane {

namespace {

constexpr const char* kHolderNames[2] = {"CoreShape", "OutlineLeaves"};

std::shared_ptr<engine::Material> DefaultMaterial(bool a_bOutline) {
    // The core is a solid body; the outline leaves are cards cut out by the texture's alpha and
    // seen from both sides.
    auto m = std::make_shared<engine::Material>(a_bOutline ? engine::Shaders::Cutout : engine::Shaders::Lit);
    m->SetName(a_bOutline ? "LeafOutline" : "LeafCore");
    if (a_bOutline) m->cull = engine::CullMode::Off;
    return m;
}

} // namespace

void LeafGrowth::Start() {
    Initialise(engine::Vector3::zero(), engine::Vector3(0.0f, static_cast<float>(random().Range(0, 360)), 0.0f));
}

void LeafGrowth::Initialise(engine::Vector3 a_vScale, engine::Vector3 a_vRotation) {
    if (bInitialised) return;
    FindParts();
    rotation = a_vRotation;
    tTransform()->SetEulerAngles(a_vRotation);
    bTiltCarried = false;
    if (a_vScale != engine::Vector3::zero()) tTransform()->SetLocalScale(a_vScale);
    CalculateMaxScale();
    SetLeafColours();
    SetLeafShapeAndTexture();
    UpdateWaterValue(BonsaiGlobal::CurrentWaterLevel(), false);
    bInitialised = true;
}

void LeafGrowth::FindParts() {
    gameObject()->SetTag(sLeafTag);
    meshFilters = gameObject()->GetComponentsInChildren<engine::MeshFilter>(true);
    if (meshFilters.size() < 2) MakeMissingHolders();
    renderers = gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    OwnMaterials();
}

// A cluster object that arrives without its two mesh holders gets them, so every branch template
// shows leaves.
void LeafGrowth::MakeMissingHolders() {
    for (size_t i = meshFilters.size(); i < 2; ++i) {
        engine::SceneObject* holder = scene()->CreateObject(kHolderNames[i], tTransform());
        holder->SetTag(sLeafTag);
        holder->SetLayer(gameObject()->layer());
        meshFilters.push_back(holder->AddComponent<engine::MeshFilter>());
        holder->AddComponent<engine::MeshRenderer>()->SetMaterial(DefaultMaterial(i == 1));
        holder->AddComponent<GiveShaderRandom>();
    }
}

// Dryness and the watering flash are set per cluster, so no cluster may share a material with
// another one.
void LeafGrowth::OwnMaterials() {
    for (engine::Renderer* r : renderers) {
        std::vector<std::shared_ptr<engine::Material>> own;
        for (const auto& m : r->materials()) own.push_back(m ? m->Clone() : DefaultMaterial(IsOutlineRenderer(r)));
        if (own.empty()) own.push_back(DefaultMaterial(IsOutlineRenderer(r)));
        r->SetMaterials(std::move(own));
    }
}

bool LeafGrowth::IsOutlineRenderer(const engine::Renderer* a_oRenderer) const {
    return meshFilters.size() > 1 && meshFilters[1]->gameObject() == a_oRenderer->gameObject();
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
        GrowScale(a_fTime);
        Tilt(a_fTime);
    }
    if (fWaterFlashTimer > 0.0f) {
        fWaterFlashTimer -= a_fTime;
        if (fWaterFlashTimer <= 0.0f) {
            SetOnMaterials("_CompletedWatering", 0);
            fWaterFlashTimer = 0.0f;
        }
    }
}

// Each axis moves at the leaf rate, so a cluster grows 0.002 scale units per simulated second
// whatever its size; moving the scale as one vector would slow every axis by √3.
void LeafGrowth::GrowScale(float a_fTime) {
    const float step = BonsaiGlobal::fLeafGrowthRate() * a_fTime;
    const engine::Vector3 s = tTransform()->localScale();
    tTransform()->SetLocalScale({engine::Mathf::MoveTowards(s.x, fMaxScale, step),
                                 engine::Mathf::MoveTowards(s.y, fMaxScale, step),
                                 engine::Mathf::MoveTowards(s.z, fMaxScale, step)});
}

// A frame's step is a few billionths of a degree, far below what the angles read back from the
// rotation can hold, so the pitch and roll are carried in double between steps.
void LeafGrowth::Tilt(float a_fTime) {
    const auto& nodes = o_Branch->nNodes;
    if (nodes.size() < 2) return;
    engine::Transform* t = tTransform();
    const engine::Vector3 e =
        (t->position() - nodes[nodes.size() - 2]->vPosition).Normalized() + engine::Vector3(0, 2, 0);
    const engine::Vector3 current = t->eulerAngles();
    if (!bTiltCarried) {
        dTiltX = current.x;
        dTiltZ = current.z;
        bTiltCarried = true;
    }
    const double step = static_cast<double>(BonsaiGlobal::fLeafAngleRate()) *
                        (static_cast<double>(a_fTime) / (0.5 / static_cast<double>(BonsaiGlobal::fWorldToGameTimeRatio)));
    const double dx = e.x - dTiltX, dz = e.z - dTiltZ;
    const double distance = std::sqrt(dx * dx + dz * dz);
    if (distance <= step) {
        dTiltX = e.x;
        dTiltZ = e.z;
    } else if (distance > 0.0) {
        dTiltX += dx / distance * step;
        dTiltZ += dz / distance * step;
    }
    t->SetEulerAngles({static_cast<float>(dTiltX), current.y, static_cast<float>(dTiltZ)});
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
    SetOnMaterials("_Dryness", 1.0f - a_fWaterValue);
    if (!a_bFlash) return;
    SetOnMaterials("_CompletedWatering", 1);
    fWaterFlashTimer = BonsaiGlobal::fWaterFlashTime;
}

void LeafGrowth::SetLeafColours() {
    TreeTypeManager* types = TreeTypeManager::Instance();
    std::shared_ptr<TreeColour> colour = types ? types->CurrentTreeColour() : nullptr;
    if (!colour) return;
    for (engine::Renderer* r : renderers) {
        for (const auto& m : r->materials()) {
            m->SetColor("_Colour1", colour->cLeaf1);
            m->SetColor("_Colour2", colour->cLeaf2);
            m->SetFloat("_TextureStrength", colour->textureStrength);
            // The general lit shader knows one tint: the core takes the first leaf tone and the
            // outline leaves the second, so a cluster reads two-toned there too.
            m->SetColor("_Color", IsOutlineRenderer(r) ? colour->cLeaf2 : colour->cLeaf1);
        }
    }
}

void LeafGrowth::SetLeafShapeAndTexture() {
    TreeTypeManager* types = TreeTypeManager::Instance();
    std::shared_ptr<LeafType> leaf = types ? types->CurrentLeafType() : nullptr;
    if (!leaf) return;
    for (engine::SphereCollider* c : gameObject()->GetComponentsInChildren<engine::SphereCollider>(true))
        scene()->Destroy(c);
    for (engine::Renderer* r : renderers) {
        for (const auto& m : r->materials()) {
            m->SetTexture("_Texture", leaf->tLeafTexture);
            // The lit shaders sample "_MainTex": only the cards are cut out by the leaf picture.
            if (IsOutlineRenderer(r)) m->SetTexture("_MainTex", leaf->tLeafTexture);
        }
    }
    if (meshFilters.size() > 0) meshFilters[0]->mesh = leaf->oCoreShape;
    if (meshFilters.size() > 1) meshFilters[1]->mesh = leaf->oOutlineLeaves;
    for (const LeafColliderShape& shape : leaf->Colliders()) {
        auto* c = gameObject()->AddComponent<engine::SphereCollider>();
        c->center = shape.center;
        c->radius = shape.radius;
    }
}

void LeafGrowth::SetOnMaterials(const char* a_sName, float a_fValue) {
    for (engine::Renderer* r : renderers)
        for (const auto& m : r->materials()) m->SetFloat(a_sName, a_fValue);
}

void LeafGrowth::SetOnMaterials(const char* a_sName, int a_iValue) {
    for (engine::Renderer* r : renderers)
        for (const auto& m : r->materials()) m->SetInt(a_sName, a_iValue);
}

void LeafGrowth::MoveToTip() {
    if (!o_Branch || o_Branch->nNodes.empty()) return;
    tTransform()->SetPosition(o_Branch->nNodes.back()->vPosition);
}

} // namespace Verdane
