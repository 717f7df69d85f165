#include "persistence/SaveLoadTree.h"

#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/DebugTools.h"
#include "core/FloatVar.h"
#include "core/SceneObjectDirectory.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeDocumentWriter.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeTypeManager.h"
#include "simulation/TreeManager.h"
#include "simulation/seams/TrailerScript.h"

namespace Verdane {
namespace {

constexpr int kMaxNameAttempts = 1000;

bool TrailerSaveLocked(engine::Scene& a_scene) {
    if (!BonsaiGlobal::bTrailerMode) return false;
    engine::SceneObject* trailer = TarnwickCore::SceneObjectDirectory::GetSceneObject(a_scene, "Trailer");
    const Seams::TrailerScript* script = trailer ? trailer->GetComponent<Seams::TrailerScript>() : nullptr;
    return script && script->bSaveLocked;
}

} // namespace

void SaveLoadTree::RequestSaveOfLastSlot() {
    if (SaveLoadTree* saver = Instance()) saver->SaveToSaveSlot(saver->LastSaveSlot());
}

void SaveLoadTree::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    if (!Files().IsDirectory(sSaveFileDirectory_)) Files().CreateDirectory(sSaveFileDirectory_);
    Weeds();
}

engine::IFileSystem& SaveLoadTree::Files() const { return scene()->Service<engine::PlatformServices>().files(); }

engine::DateTime SaveLoadTree::Now() const { return scene()->Service<engine::PlatformServices>().clock().Now(); }

int SaveLoadTree::LastSaveSlot() const {
    const ExternalFiles* settings = ExternalFiles::Instance();
    return settings ? settings->iLastSaveSlot : -1;
}

WeedSpawning* SaveLoadTree::Weeds() {
    if (!oWeedSpawning)
        oWeedSpawning = TarnwickCore::SceneObjectDirectory::GetSceneComponent<WeedSpawning>(*scene(), "WeedObjects");
    return oWeedSpawning;
}

IGuideLine* SaveLoadTree::GuideLine() {
    if (oGrowthGuideLine) return oGrowthGuideLine;
    engine::SceneObject* line = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "GuideLine");
    return oGrowthGuideLine = line ? line->GetComponent<IGuideLine>() : nullptr;
}

IUndoButton* SaveLoadTree::InGameMenu() {
    if (oInGameMenu) return oInGameMenu;
    engine::SceneObject* canvas = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "UICanvas");
    return oInGameMenu = canvas ? canvas->GetComponentInChildren<IUndoButton>(true) : nullptr;
}

IDecorationStore* SaveLoadTree::Decorations() {
    if (!oDecorations) oDecorations = scene()->FindObjectOfType<IDecorationStore>(true);
    return oDecorations;
}

const engine::Template& SaveLoadTree::BranchTemplate() const {
    if (oBranchTemplate.build) return oBranchTemplate;
    static const engine::Template fallback = Branch::MakeTemplate();
    const TreeManager* tree = TreeManager::Instance();
    return tree && tree->oBranchTemplate.build ? tree->oBranchTemplate : fallback;
}

void SaveLoadTree::SaveToSaveSlot(int a_iSaveSlot) {
    bQueuedSave = true;
    iQueuedSaveSlot = a_iSaveSlot;
}

void SaveLoadTree::OnEndOfFrame() {
    if (!bQueuedSave) return;
    if (!oSaveSlots) oSaveSlots = SaveSlots::Instance();
    // An index outside the list stays pending until the list or a later request makes it valid.
    if (!oSaveSlots || !oSaveSlots->IsValidIndex(iQueuedSaveSlot)) return;
    Save(oSaveSlots->l_oSaveSlots[static_cast<size_t>(iQueuedSaveSlot)].GetPersistantFilePath(), false);
    bQueuedSave = false;
}

std::unique_ptr<pugi::xml_document> SaveLoadTree::BuildDocument() {
    TreeDocumentSources sources;
    sources.iSaveVersion = iSaveVersionNumber;
    sources.sBuildVersion = scene()->Service<engine::PlatformServices>().app().Version();
    sources.dtNow = Now();
    if (const TimeManager* clock = TimeManager::Instance()) {
        sources.dtTreeStart = clock->GetTreeStartDate();
        sources.fTreeAgeHours = clock->GetTreeAge();
    }
    if (const TreeManager* tree = TreeManager::Instance()) {
        sources.sTreeName = tree->GetTreeName();
        const std::vector<Branch*> branches = tree->Branches();
        sources.oTrunk = branches.empty() ? nullptr : branches.front();
    }
    if (IDecorationStore* decorations = Decorations()) sources.decorations = decorations->CurrentDecorations();
    sources.oWeeds = Weeds();
    const TreeTypeManager* types = TreeTypeManager::Instance();
    sources.sTreeType = types ? types->CurrentTreeType() : sTreeTypeFallback;
    const WaterManager* water = WaterManager::Instance();
    sources.fWaterLevel = water ? water->CurrentWaterLevel() : BonsaiGlobal::CurrentWaterLevel();
    sources.bSaveLocked = TrailerSaveLocked(*scene());
    auto doc = std::make_unique<pugi::xml_document>();
    TreeDocumentWriter::SaveTree(*doc, sources);
    return doc;
}

bool SaveLoadTree::WriteDocument(const std::string& a_sPath, const pugi::xml_document& a_doc) {
    const std::string text = TreeDocumentWriter::ToText(a_doc);
    if (Files().WriteAllText(a_sPath, text, engine::WriteOptions{.keepBackup = true})) return true;
    TarnwickCore::DebugTools::Log("Could not write the tree to " + Files().FullPath(a_sPath), "SaveLoadTree");
    return false;
}

bool SaveLoadTree::Save(const std::string& a_sFileName, bool /*a_sNewSave*/) {
    const TreeManager* tree = TreeManager::Instance();
    // A document without a trunk would replace a good tree with an empty pot.
    if (!tree || tree->Branches().empty()) {
        TarnwickCore::DebugTools::Log("No trunk to save; " + a_sFileName + " is left as it was", "SaveLoadTree");
        return false;
    }
    if (a_sFileName.empty()) return false;
    return WriteDocument(a_sFileName, *BuildDocument());
}

std::string SaveLoadTree::NewFileName() const {
    return engine::FormatDate(Now(), "yyMMdd_hhmmss_") + std::to_string(scene()->time().frameCount % 100) + ".xml";
}

std::string SaveLoadTree::SaveNew() {
    const std::string name = NewFileName();
    std::string path = sSaveFileDirectory_ + name;
    // Two trees made in the same second and frame (or a clock set back) would share a name, and the
    // second would overwrite the first slot's tree.
    const std::string stem = name.substr(0, name.size() - 4);
    for (int i = 2; i <= kMaxNameAttempts && (Files().Exists(path) || Files().Exists(engine::BackupPath(path))); ++i)
        path = sSaveFileDirectory_ + stem + "_" + std::to_string(i) + ".xml";
    Save(path, true);
    return Files().FullPath(path);
}

void SaveLoadTree::DestroyCurrentTree(bool a_bDestroyExtras) {
    if (TreeManager* tree = TreeManager::Instance()) {
        tree->oBranches.clear();
        // Every root branch goes, not only the first child: a document may hold several roots, and a
        // second load within one frame must not find the dying trunk first and keep the new one.
        engine::Transform* t = tree->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            engine::SceneObject* child = t->GetChild(i)->gameObject();
            if (child->GetComponent<Branch>()) scene()->Destroy(child);
        }
    }
    if (IGuideLine* line = GuideLine()) line->SetGuideLineVisible(false);
    if (!a_bDestroyExtras) return;
    if (IDecorationStore* decorations = Decorations()) decorations->DestroyCurrentDecorations();
    if (WeedSpawning* weeds = Weeds()) weeds->DestroyAllWeeds();
    if (WaterManager* water = WaterManager::Instance()) water->ClearAllWater();
    l_oUndoSteps.clear();
    if (IUndoButton* menu = InGameMenu()) menu->HideUndoButton();
}

void SaveLoadTree::UI_ResetCurrentTree() {
    DestroyCurrentTree(true);
    if (TreeManager* tree = TreeManager::Instance()) tree->SpawnInitialTree(false);
    SaveToSaveSlot(LastSaveSlot());
}

void SaveLoadTree::StoreStep() {
    l_oUndoSteps.push_back(BuildDocument());
    if (IUndoButton* menu = InGameMenu()) menu->ShowUndoButton();
}

void SaveLoadTree::Undo() {
    if (l_oUndoSteps.empty()) return;
    DestroyCurrentTree(false);
    TarnwickCore::DebugTools::Log("Undo steps held: " + std::to_string(l_oUndoSteps.size()));
    LoadTree(*l_oUndoSteps.back(), false, false);
    l_oUndoSteps.pop_back();
    if (l_oUndoSteps.empty())
        if (IUndoButton* menu = InGameMenu()) menu->HideUndoButton();
    SaveToSaveSlot(LastSaveSlot());
}

} // namespace Verdane
