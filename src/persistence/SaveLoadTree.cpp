#include "persistence/SaveLoadTree.h"

#include <algorithm>
#include <cmath>

#include "ambience/TrailerScript.h"
#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/logging/DebugTools.h"
#include "core/files/ExternalFiles.h"
#include "core/shared/FloatVar.h"
#include "core/shared/SceneObjectDirectory.h"
#include "engine/math/Mathf.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeDocumentReader.h"
#include "persistence/TreeDocumentWriter.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/LeafGrowth.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/InGameMenu.h"
#include "simulation/TreeTypeManager.h"

namespace Verdane {
namespace {

constexpr int kMaxNameAttempts = 1000;

bool TrailerSaveLocked(engine::Scene& a_scene) {
    if (!BonsaiGlobal::bTrailerMode) return false;
    engine::SceneObject* trailer = TarnwickCore::SceneObjectDirectory::GetSceneObject(a_scene, "Trailer");
    const TrailerScript* script = trailer ? trailer->GetComponent<TrailerScript>() : nullptr;
    return script && script->bSaveLocked;
}

// A weed keeps the angles it was loaded with and the next save writes them back, so angles outside
// one turn (a hand-edited file) are brought into [0, 360) once, here.
engine::Vector3 WithinOneTurn(engine::Vector3 a_vDegrees) {
    auto turn = [](float a_f) {
        if (!std::isfinite(a_f)) return 0.0f;
        const float r = engine::Mathf::Repeat(a_f, 360.0f);
        return r >= 360.0f ? 0.0f : r;
    };
    return {turn(a_vDegrees.x), turn(a_vDegrees.y), turn(a_vDegrees.z)};
}

} // namespace

void SaveLoadTree::RequestSaveOfLastSlot() {
    if (SaveLoadTree* saver = Instance()) saver->SaveToSaveSlot(saver->LastSaveSlot());
}

void SaveLoadTree::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    scene()->Service<TarnwickCore::SaveRequests>().SetHandler(&oRequests);
    if (!Files().IsDirectory(sSaveFileDirectory_)) Files().CreateDirectory(sSaveFileDirectory_);
    Weeds();
}

void SaveLoadTree::OnDestroy() { scene()->Service<TarnwickCore::SaveRequests>().ClearHandler(&oRequests); }

void SaveLoadTree::RequestHandler::ReopenLastSlot() {
    SaveSlots* slots = SaveSlots::Instance();
    const int last = oSaver.LastSaveSlot();
    if (slots) slots->LoadSlot(last, true);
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

Verdane::InGameMenu* SaveLoadTree::Menu() {
    if (oInGameMenu) return oInGameMenu.Get();
    engine::SceneObject* canvas = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "UICanvas");
    oInGameMenu = canvas ? canvas->GetComponentInChildren<Verdane::InGameMenu>(true) : nullptr;
    return oInGameMenu.Get();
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
    if (bQueuedSave) {
        if (!oSaveSlots) oSaveSlots = SaveSlots::Instance();
        // An index outside the list stays pending until the list or a later request makes it valid.
        if (oSaveSlots && oSaveSlots->IsValidIndex(iQueuedSaveSlot)) {
            Save(oSaveSlots->l_oSaveSlots[static_cast<size_t>(iQueuedSaveSlot)].GetPersistantFilePath(), false);
            bQueuedSave = false;
            return;
        }
    }
    if (oSavedDocument && iSavedDocumentUpdates >= kUpdatesPerFreshDocument) RenewSavedDocument();
}

// Values pugixml replaced with longer ones leave their old bytes in the document until it goes. A
// document updated many times is built anew, in a frame without a save, so that no save waits for it.
void SaveLoadTree::RenewSavedDocument() {
    auto doc = std::make_unique<pugi::xml_document>();
    oWrittenNodes.Forget();
    TreeDocumentWriter(oNumberTexts, &oWrittenNodes).SaveTree(*doc, CurrentSources());
    oSavedDocument = std::move(doc);
    iSavedDocumentUpdates = 0;
}

// A new tree starts a new document: updating the old one would keep a grown tree's storage for it.
void SaveLoadTree::DropSavedDocument() {
    oSavedDocument.reset();
    oWrittenNodes.Forget();
    iSavedDocumentUpdates = 0;
}

TreeDocumentSources SaveLoadTree::CurrentSources() {
    TreeDocumentSources sources;
    sources.iSaveVersion = iSaveVersionNumber;
    sources.sBuildVersion = scene()->Service<engine::PlatformServices>().app().Version();
    sources.dtNow = Now();
    if (const TimeManager* clock = TimeManager::Instance()) {
        sources.dtTreeStart = clock->GetTreeStartDate();
        sources.fTreeAgeHours = clock->GetTreeAge();
        sources.dtGrownUntil = GrownUntil(*clock, sources.dtNow);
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
    return sources;
}

std::unique_ptr<pugi::xml_document> SaveLoadTree::BuildDocument() {
    auto doc = std::make_unique<pugi::xml_document>();
    TreeDocumentWriter(oNumberTexts).SaveTree(*doc, CurrentSources());
    return doc;
}

// Growth still waiting behind the fast-growth button (the time away, a debug skip) has not reached
// the tree yet. Dating the document back by it keeps it for the next start: otherwise leaving the
// game before playing it back (the back key saves) would lose it. A young trunk's allowance is
// granted again by every load, so that part is not dated back.
engine::DateTime SaveLoadTree::GrownUntil(const TimeManager& a_oClock, const engine::DateTime& a_dtNow) const {
    if (a_oClock.bTrailerGrowthOn) return a_dtNow;
    double waiting = std::floor(static_cast<double>(a_oClock.fRemainingSecondsToPass));
    const TreeManager* tree = TreeManager::Instance();
    const std::vector<Branch*> branches = tree ? tree->Branches() : std::vector<Branch*>{};
    if (!branches.empty() && branches.front()->NodeCount() < kYoungTreeNodes) waiting -= kYoungTreeAllowanceSeconds;
    if (!(waiting >= 1.0)) return a_dtNow;
    return engine::FromUnixSecondsUtc(engine::ToUnixSecondsUtc(a_dtNow) - static_cast<int64_t>(waiting));
}

bool SaveLoadTree::WriteDocument(const std::string& a_sPath, const pugi::xml_document& a_doc) {
    TreeDocumentWriter::ToText(a_doc, sDocumentText);
    if (Files().WriteAllText(a_sPath, sDocumentText, engine::WriteOptions{.keepBackup = true})) return true;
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
    if (!SaveSlot::CanHoldTree(Files(), a_sFileName)) {
        TarnwickCore::DebugTools::Log("Refused to write a tree over " + Files().FullPath(a_sFileName) +
                                          ", which is no tree document",
                                      "SaveLoadTree");
        return false;
    }
    if (!oSavedDocument) {
        DropSavedDocument();
        oSavedDocument = std::make_unique<pugi::xml_document>();
    }
    ++iSavedDocumentUpdates;
    TreeDocumentWriter(oNumberTexts, &oWrittenNodes).SaveTree(*oSavedDocument, CurrentSources());
    return WriteDocument(a_sFileName, *oSavedDocument);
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
    if (Verdane::InGameMenu* menu = Menu()) menu->HideUndoButton();
}

void SaveLoadTree::UI_ResetCurrentTree() {
    DestroyCurrentTree(true);
    DropSavedDocument();
    if (TreeManager* tree = TreeManager::Instance()) tree->SpawnInitialTree(false);
    SaveToSaveSlot(LastSaveSlot());
}

// The step is the document a save would write, read back as a load reads it: an undo restores
// exactly what reopening that save would.
void SaveLoadTree::StoreStep() {
    const std::unique_ptr<pugi::xml_document> doc = BuildDocument();
    std::string error;
    std::optional<TreeDocument> step = TreeDocumentReader::Read(*doc, ReadOptions(false, false), &error);
    if (!step) {
        TarnwickCore::DebugTools::Log("No undo step: the tree's own document did not read back (" + error + ")", "SaveLoadTree");
        return;
    }
    l_oUndoSteps.push_back(std::move(*step));
    if (Verdane::InGameMenu* menu = Menu()) menu->ShowUndoButton();
}

void SaveLoadTree::Undo() {
    if (l_oUndoSteps.empty()) return;
    DestroyCurrentTree(false);
    TarnwickCore::DebugTools::Log("Undo steps held: " + std::to_string(l_oUndoSteps.size()));
    ApplyDocument(l_oUndoSteps.back(), false, false);
    l_oUndoSteps.pop_back();
    if (l_oUndoSteps.empty())
        if (Verdane::InGameMenu* menu = Menu()) menu->HideUndoButton();
    SaveToSaveSlot(LastSaveSlot());
}

// Loading: files to checked documents, documents to a live tree, and recovery from damaged files.
void SaveLoadTree::Load(const std::string& a_sFileName) {
    DestroyCurrentTree(true);
    if (!SaveSlot::CanHoldTree(Files(), a_sFileName)) {
        // A hand-edited slot line may name the Saves folder or one of the game's own files: taking it
        // for a damaged tree would move it aside, and every later save would fail.
        TarnwickCore::DebugTools::Log("The save slot names " + Files().FullPath(a_sFileName) +
                                          ", which is no tree document; it is left as it is and the slot gets a fresh tree",
                                      "SaveLoadTree");
        StartFreshTree(a_sFileName);
        return;
    }
    if (!Files().Exists(a_sFileName)) {
        engine::PlatformLog::Get().Info(kMissingSaveMessage);
        StartFreshTree(a_sFileName);
        return;
    }
    std::string error;
    std::optional<TreeDocument> doc = ReadFile(a_sFileName, false, error);
    if (!doc) {
        std::string backupError;
        doc = ReadFile(engine::BackupPath(a_sFileName), true, backupError);
        RecoverDamagedFile(a_sFileName, error);
        if (!doc) {
            StartFreshTree(a_sFileName);
            return;
        }
        // The backup becomes the slot's file again, so the next start reads it directly.
        if (const std::optional<engine::Bytes> bytes = Files().ReadAllBytes(engine::BackupPath(a_sFileName)))
            Files().WriteBytes(a_sFileName, *bytes);
        TarnwickCore::DebugTools::Log("Loaded the backup of " + a_sFileName, "SaveLoadTree");
    }
    ApplyDocument(*doc, true, true);
}

const engine::Template* SaveLoadTree::FindDecorationTemplate(const std::string& a_sPack) const {
    const engine::Resources& resources = scene()->resources();
    const engine::Template* found = resources.LoadTemplate("Prefabs/Decorations/" + a_sPack);
    return found ? found : resources.LoadTemplate("Prefabs/TimedUnlockDecorations/" + a_sPack);
}

TreeReadOptions SaveLoadTree::ReadOptions(bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras) const {
    TreeReadOptions options;
    options.bCalculateBackgroundGrowth = a_bCalculateBackgroundGrowth;
    options.bLoadExtras = a_bLoadExtras;
    options.decorationExists = [this](const std::string& a_sPack) { return FindDecorationTemplate(a_sPack) != nullptr; };
    return options;
}

std::optional<TreeDocument> SaveLoadTree::ReadFile(const std::string& a_sPath, bool a_bBackup, std::string& a_sError) {
    if (a_bBackup && !Files().Exists(a_sPath)) return std::nullopt;
    const std::optional<engine::Bytes> bytes = Files().ReadAllBytes(a_sPath);
    if (!bytes) {
        a_sError = "the file cannot be read";
        return std::nullopt;
    }
    auto xml = std::make_unique<pugi::xml_document>();
    if (!TreeDocumentReader::ParseXml(*bytes, *xml, &a_sError)) return std::nullopt;
    TreeReadOptions options = ReadOptions(true, true);
    options.source = std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::optional<TreeDocument> doc = TreeDocumentReader::Read(*xml, options, &a_sError);
    if (doc) {
        // The next save writes about as much again: reserving that spares the first save after
        // opening a tree from growing its megabyte of text a step at a time. And the opened
        // document, brought up to date, becomes that save's document.
        sDocumentText.reserve(bytes->size() + bytes->size() / 8);
        oSavedDocument = std::move(xml);
        oWrittenNodes.LearnFrom(*oSavedDocument, *doc);
        iSavedDocumentUpdates = 0;
    }
    return doc;
}

void SaveLoadTree::RecoverDamagedFile(const std::string& a_sPath, const std::string& a_sError) {
    const std::optional<std::string> aside = TarnwickCore::ExternalFiles::SetAside(Files(), a_sPath);
    TarnwickCore::DebugTools::Log("The tree file " + Files().FullPath(a_sPath) + " is damaged (" + a_sError + "); " +
                                      (aside ? "kept as " + Files().FullPath(*aside) : std::string("it could not be set aside")),
                                  "SaveLoadTree");
}

void SaveLoadTree::StartFreshTree(const std::string& a_sOldPath) {
    // Repointing the slot deletes the old file's backup; whatever is left of the old tree (a damaged
    // backup, or the backup of a file deleted outside the game) is kept aside for recovery instead.
    if (SaveSlot::IsTreePath(a_sOldPath) && Files().IsFile(engine::BackupPath(a_sOldPath)))
        TarnwickCore::ExternalFiles::SetAside(Files(), engine::BackupPath(a_sOldPath));
    DropSavedDocument();
    TreeManager* tree = TreeManager::Instance();
    std::string path = tree ? tree->SpawnInitialTree(true) : std::string();
    if (path.empty()) path = SaveNew();
    if (!oSaveSlots) oSaveSlots = SaveSlots::Instance();
    if (!oSaveSlots) return;
    // The slot that named the old file is repointed, whichever slot is the last used one.
    const int index = oSaveSlots->IndexOfFile(a_sOldPath);
    oSaveSlots->AdjustSaveSlotFile(index >= 0 ? index : LastSaveSlot(), path);
}

bool SaveLoadTree::LoadTree(const pugi::xml_document& a_doc, bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras) {
    std::string error;
    const std::optional<TreeDocument> doc =
        TreeDocumentReader::Read(a_doc, ReadOptions(a_bCalculateBackgroundGrowth, a_bLoadExtras), &error);
    if (!doc) {
        TarnwickCore::DebugTools::Log("The tree document is damaged: " + error, "SaveLoadTree");
        return false;
    }
    ApplyDocument(*doc, a_bCalculateBackgroundGrowth, a_bLoadExtras);
    return true;
}

void SaveLoadTree::ApplyDocument(const TreeDocument& a_doc, bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras) {
    for (const std::string& warning : a_doc.warnings) TarnwickCore::DebugTools::Log(warning);
    if (a_bLoadExtras) {
        LoadDecorativeObjects(a_doc);
        LoadWeeds(a_doc);
        LoadWater(a_doc);
    }
    const engine::DateTime now = Now();
    float offlineSeconds = 0.0f;
    if (a_bCalculateBackgroundGrowth && a_doc.dtSaved)
        offlineSeconds = OfflineSecondsSince(*a_doc.dtSaved, now);
    TreeManager* tree = TreeManager::Instance();
    if (tree && a_doc.sTreeName) tree->SetTreeName(*a_doc.sTreeName);
    TimeManager* clock = TimeManager::Instance();
    if (clock) {
        clock->SetTreeStartDate(a_doc.dtTreeStart.value_or(now));
        clock->SetTreeAge(a_doc.fTreeAgeHours.value_or(0.0f));
    }
    LoadTreeType(a_doc);
    for (const SavedBranch& root : a_doc.roots) LoadSegment(root, nullptr, a_doc.fBuildNumber);
    if (BonsaiGlobal::bTrailerMode)
        if (engine::SceneObject* trailer = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "Trailer"))
            if (auto* script = trailer->GetComponent<TrailerScript>()) script->bSaveLocked = a_doc.bSaveLocked;
    if (tree) {
        const std::vector<Branch*> branches = tree->Branches();
        if (!branches.empty() && branches.front()->NodeCount() < kYoungTreeNodes)
            offlineSeconds += kYoungTreeAllowanceSeconds;
    }
    PassOfflineTime(offlineSeconds);
}

float SaveLoadTree::OfflineSecondsSince(const engine::DateTime& a_dtSaved, const engine::DateTime& a_dtNow) {
    const float seconds = static_cast<float>(engine::SecondsBetween(a_dtSaved, a_dtNow));
    if (seconds >= 0.0f) return seconds;
    // A save dated after now (the clock was set back, or daylight saving ended) must not run the world
    // backwards: negative time would refill the water and push the age and timers below zero.
    TarnwickCore::DebugTools::Log("The save is dated " + std::to_string(static_cast<long long>(-seconds)) +
                                      " seconds in the future; no time away is counted",
                                  "SaveLoadTree");
    return 0.0f;
}

void SaveLoadTree::PassOfflineTime(float a_fSeconds) {
    fLastOfflineSeconds = a_fSeconds;
    TimeManager* clock = TimeManager::Instance();
    if (!clock) return;
    clock->ResetTime();
    clock->PassTime(a_fSeconds);
}

void SaveLoadTree::LoadDecorativeObjects(const TreeDocument& a_doc) {
    IDecorationStore* decorations = Decorations();
    if (!decorations) return;
    for (const SavedDecoration& saved : a_doc.decorations) {
        const engine::Template* found = FindDecorationTemplate(saved.sPack);
        if (!found) continue;
        decorations->PlaceDecoration(*found, saved.vPosition, engine::Vector3(0.0f, saved.vRotation.y, 0.0f),
                                     saved.fScaleMultiplier, false);
    }
}

void SaveLoadTree::LoadWeeds(const TreeDocument& a_doc) {
    WeedSpawning* weeds = Weeds();
    if (!weeds) return;
    for (const SavedWeed& saved : a_doc.weeds) weeds->LoadWeed(saved.sType, saved.vPosition, WithinOneTurn(saved.vRotation), saved.vScale);
}

void SaveLoadTree::LoadWater(const TreeDocument& a_doc) {
    if (!a_doc.fWaterLevel) return;
    if (WaterManager* water = WaterManager::Instance()) water->SetWaterLevel(*a_doc.fWaterLevel);
    else BonsaiGlobal::oWaterLevel()->SetValue(*a_doc.fWaterLevel);
}

void SaveLoadTree::LoadTreeType(const TreeDocument& a_doc) {
    TreeTypeManager* types = TreeTypeManager::Instance();
    if (a_doc.sTreeType) {
        sTreeTypeFallback = *a_doc.sTreeType;
        if (types) types->SetType(*a_doc.sTreeType);
    } else if (a_doc.iTreeColIndex && types) {
        types->SetTypeLegacy(*a_doc.iTreeColIndex);
    }
}

void SaveLoadTree::LoadSegment(const SavedBranch& a_saved, Branch* a_oParent, float a_fBuildNumber) {
    TreeManager* tree = TreeManager::Instance();
    if (!tree) return;
    engine::Transform* parentTransform = a_oParent ? a_oParent->transform() : tree->transform();
    engine::SceneObject* copy = scene()->Instantiate(BranchTemplate(), parentTransform);
    Branch* branch = copy ? copy->GetComponent<Branch>() : nullptr;
    if (!branch) {
        TarnwickCore::DebugTools::Log("The branch template has no branch component", "SaveLoadTree");
        return;
    }
    // The reader checked the index against the parent's node list.
    Node* parentNode = a_oParent ? a_oParent->nNodes[static_cast<size_t>(a_saved.iParentNode)].get() : tree->nSeedNode.get();
    std::vector<std::unique_ptr<Node>> nodes;
    nodes.reserve(a_saved.nodes.size());
    for (const SavedNode& saved : a_saved.nodes) {
        Node* previous = nodes.empty() ? parentNode : nodes.back().get();
        auto node = std::make_unique<Node>(saved.vFinalPosition, previous, branch, static_cast<int>(nodes.size()), false);
        node->LoadFromSave(saved.vPosition, saved.fRadius, saved.bHasReachedFinalLength);
        nodes.push_back(std::move(node));
    }
    branch->LoadFromSave("Branch", std::move(nodes), a_saved.vGrowthDirection, a_saved.sBranchID, parentNode);
    if (a_saved.leaf && branch->oLeaf) {
        engine::Vector3 scale = a_saved.leaf->vScale;
        if (a_fBuildNumber == 0.0f) {
            const float c = tree->oLeafGrowthCurve.Evaluate(static_cast<float>(branch->NodeCount()) / kLegacyLeafDivisor) *
                            BonsaiGlobal::fLeafMaxScale;
            scale = engine::Vector3(c, c, c);
        }
        branch->oLeaf->LoadFromSave(branch, scale, a_saved.leaf->vRotation);
    }
    for (const SavedBranch& child : a_saved.children) LoadSegment(child, branch, a_fBuildNumber);
}

} // namespace Verdane
