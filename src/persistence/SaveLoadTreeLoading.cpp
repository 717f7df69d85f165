// The loading half of SaveLoadTree: files to documents, documents to a live tree, and recovery from
// damaged files.
#include <algorithm>

#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/DebugTools.h"
#include "core/ExternalFiles.h"
#include "core/FloatVar.h"
#include "core/SceneObjectDirectory.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeDocumentReader.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/LeafGrowth.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeTypeManager.h"
#include "simulation/TreeManager.h"
#include "simulation/seams/TrailerScript.h"

namespace Verdane {

// Clears the scene before looking at the file, so every path below starts without the old tree and
// its extras. An empty or missing path goes straight to a fresh tree. A file that exists but
// cannot be read or parsed falls back to its backup, and only when that fails too does a fresh
// tree replace it.
void SaveLoadTree::Load(const std::string& a_sFileName) {
    DestroyCurrentTree(true);
    if (a_sFileName.empty() || !Files().Exists(a_sFileName)) {
        engine::PlatformLog::Get().Info(kMissingSaveMessage);
        StartFreshTree(a_sFileName, false);
        return;
    }
    std::string error;
    std::optional<TreeDocument> doc = ReadFile(a_sFileName, false, error);
    if (!doc) {
        std::string backupError;
        // The backup is read before the damaged file is moved. Its own error text is dropped,
        // because the log reports why the main file failed.
        doc = ReadFile(engine::BackupPath(a_sFileName), true, backupError);
        RecoverDamagedFile(a_sFileName, error);
        if (!doc) {
            StartFreshTree(a_sFileName, true);
            return;
        }
        // The backup becomes the slot's file again, so the next start reads it directly.
        if (const std::optional<engine::Bytes> bytes = Files().ReadAllBytes(engine::BackupPath(a_sFileName)))
            Files().WriteBytes(a_sFileName, *bytes);
        TarnwickCore::DebugTools::Log("Loaded the backup of " + a_sFileName, "SaveLoadTree");
    }
    // Both flags are on: a load from disk counts the time away and restores decorations, weeds and
    // water.
    ApplyDocument(*doc, true, true);
}

// Turns a file into a checked document without touching the scene, so Load can try a second file
// after a failure. A missing backup returns nothing and leaves a_sError as it was; unreadable
// bytes, bad XML and a rejected document are the other ways to get no result.
std::optional<TreeDocument> SaveLoadTree::ReadFile(const std::string& a_sPath, bool a_bBackup, std::string& a_sError) const {
    if (a_bBackup && !Files().Exists(a_sPath)) return std::nullopt;
    const std::optional<engine::Bytes> bytes = Files().ReadAllBytes(a_sPath);
    if (!bytes) {
        a_sError = "the file cannot be read";
        return std::nullopt;
    }
    pugi::xml_document xml;
    if (!TreeDocumentReader::ParseXml(*bytes, xml, &a_sError)) return std::nullopt;
    TreeReadOptions options;
    engine::Resources& resources = scene()->resources();
    // Looks in the same two folders as LoadDecorativeObjects, so the reader's idea of a known pack
    // matches what can be placed.
    options.decorationExists = [&resources](const std::string& a_sPack) {
        return resources.LoadTemplate("Prefabs/Decorations/" + a_sPack) ||
               resources.LoadTemplate("Prefabs/TimedUnlockDecorations/" + a_sPack);
    };
    return TreeDocumentReader::Read(xml, options, &a_sError);
}

// Moves the damaged file away under another name and logs the outcome either way, so Load can then
// write the backup's bytes to the original path.
void SaveLoadTree::RecoverDamagedFile(const std::string& a_sPath, const std::string& a_sError) {
    const std::optional<std::string> aside = TarnwickCore::ExternalFiles::SetAside(Files(), a_sPath);
    TarnwickCore::DebugTools::Log("The tree file " + Files().FullPath(a_sPath) + " is damaged (" + a_sError + "); " +
                                      (aside ? "kept as " + Files().FullPath(*aside) : std::string("it could not be set aside")),
                                  "SaveLoadTree");
}

void SaveLoadTree::StartFreshTree(const std::string& a_sOldPath, bool a_bDamaged) {
    // A damaged backup is kept for recovery too: repointing the slot deletes the old file's backup.
    if (a_bDamaged && Files().Exists(engine::BackupPath(a_sOldPath)))
        TarnwickCore::ExternalFiles::SetAside(Files(), engine::BackupPath(a_sOldPath));
    TreeManager* tree = TreeManager::Instance();
    // Without a tree manager, or when spawning gives no path, SaveNew supplies the file, so the
    // slot has a path to record.
    std::string path = tree ? tree->SpawnInitialTree(true) : std::string();
    if (path.empty()) path = SaveNew();
    if (!oSaveSlots) oSaveSlots = SaveSlots::Instance();
    if (!oSaveSlots) return;
    // The slot that named the old file is repointed, whichever slot is the last used one.
    const int index = oSaveSlots->IndexOfFile(a_sOldPath);
    // A negative index means no slot names the old file, and the last used slot takes the new path
    // instead.
    oSaveSlots->AdjustSaveSlotFile(index >= 0 ? index : LastSaveSlot(), path);
}

// Reads the whole document before applying any of it, so a damaged one leaves the scene unchanged.
// Unlike Load, it neither destroys the current tree nor tries a backup; a caller that wants a
// replacement must clear the old tree first.
bool SaveLoadTree::LoadTree(const pugi::xml_document& a_doc, bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras) {
    TreeReadOptions options;
    options.bLoadExtras = a_bLoadExtras;
    options.bCalculateBackgroundGrowth = a_bCalculateBackgroundGrowth;
    engine::Resources& resources = scene()->resources();
    options.decorationExists = [&resources](const std::string& a_sPack) {
        return resources.LoadTemplate("Prefabs/Decorations/" + a_sPack) ||
               resources.LoadTemplate("Prefabs/TimedUnlockDecorations/" + a_sPack);
    };
    std::string error;
    const std::optional<TreeDocument> doc = TreeDocumentReader::Read(a_doc, options, &error);
    if (!doc) {
        TarnwickCore::DebugTools::Log("The tree document is damaged: " + error, "SaveLoadTree");
        return false;
    }
    ApplyDocument(*doc, a_bCalculateBackgroundGrowth, a_bLoadExtras);
    return true;
}

// Puts a document into the scene in a fixed order: extras, clock and tree type, then branches, and
// the missed time last, because growth needs the rebuilt branches to act on.
void SaveLoadTree::ApplyDocument(const TreeDocument& a_doc, bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras) {
    for (const std::string& warning : a_doc.warnings) TarnwickCore::DebugTools::Log(warning);
    if (a_bLoadExtras) {
        LoadDecorativeObjects(a_doc);
        LoadWeeds(a_doc);
        LoadWater(a_doc);
    }
    // Read once, so the time away and a defaulted start date refer to the same moment.
    const engine::DateTime now = Now();
    float offlineSeconds = 0.0f;
    if (a_bCalculateBackgroundGrowth && a_doc.dtSaved)
        offlineSeconds = OfflineSecondsSince(*a_doc.dtSaved, now);
    TreeManager* tree = TreeManager::Instance();
    if (tree && a_doc.sTreeName) tree->SetTreeName(*a_doc.sTreeName);
    TimeManager* clock = TimeManager::Instance();
    if (clock) {
        // A document without these values is treated as a tree planted now, with age zero.
        clock->SetTreeStartDate(a_doc.dtTreeStart.value_or(now));
        clock->SetTreeAge(a_doc.fTreeAgeHours.value_or(0.0f));
    }
    LoadTreeType(a_doc);
    for (const SavedBranch& root : a_doc.roots) LoadSegment(root, nullptr, a_doc.fBuildNumber);
    if (BonsaiGlobal::bTrailerMode)
        if (engine::SceneObject* trailer = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "Trailer"))
            if (auto* script = trailer->GetComponent<Seams::TrailerScript>()) script->bSaveLocked = a_doc.bSaveLocked;
    if (tree) {
        // Only the first branch is measured. With 4 nodes and a save from an hour ago, 3600 +
        // 172800 = 176400 seconds pass; with 10 nodes, just the 3600. The allowance does not
        // depend on a_bCalculateBackgroundGrowth.
        const std::vector<Branch*> branches = tree->Branches();
        if (!branches.empty() && branches.front()->NodeCount() < kYoungTreeNodes)
            offlineSeconds += kYoungTreeAllowanceSeconds;
    }
    PassOfflineTime(offlineSeconds);
}

// A save from 12:00 loaded at 11:30 gives -1800, which is logged as 1800 seconds in the future and
// returned as 0.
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
    // Stored before the clock check, so LastOfflineSeconds reports the figure, young-tree
    // allowance included, even in a scene without a clock.
    fLastOfflineSeconds = a_fSeconds;
    TimeManager* clock = TimeManager::Instance();
    if (!clock) return;
    clock->ResetTime();
    clock->PassTime(a_fSeconds);
}

void SaveLoadTree::LoadDecorativeObjects(const TreeDocument& a_doc) {
    IDecorationStore* decorations = Decorations();
    if (!decorations) return;
    engine::Resources& resources = scene()->resources();
    for (const SavedDecoration& saved : a_doc.decorations) {
        // The regular folder wins when a pack exists in both. A pack found in neither is skipped
        // and the rest still load.
        const engine::Template* found = resources.LoadTemplate("Prefabs/Decorations/" + saved.sPack);
        if (!found) found = resources.LoadTemplate("Prefabs/TimedUnlockDecorations/" + saved.sPack);
        if (!found) continue;
        // Only the turn about the vertical axis is kept: a saved rotation of (10, 90, 5) is placed
        // as (0, 90, 0).
        decorations->PlaceDecoration(*found, saved.vPosition, engine::Vector3(0.0f, saved.vRotation.y, 0.0f),
                                     saved.fScaleMultiplier, false);
    }
}

void SaveLoadTree::LoadWeeds(const TreeDocument& a_doc) {
    WeedSpawning* weeds = Weeds();
    if (!weeds) return;
    for (const SavedWeed& saved : a_doc.weeds) weeds->LoadWeed(saved.sType, saved.vPosition, saved.vRotation, saved.vScale);
}

void SaveLoadTree::LoadWater(const TreeDocument& a_doc) {
    // No saved level leaves the current water as it is.
    if (!a_doc.fWaterLevel) return;
    // Without a manager the level goes straight into the shared value, so it is not lost.
    if (WaterManager* water = WaterManager::Instance()) water->SetWaterLevel(*a_doc.fWaterLevel);
    else BonsaiGlobal::oWaterLevel()->SetValue(*a_doc.fWaterLevel);
}

void SaveLoadTree::LoadTreeType(const TreeDocument& a_doc) {
    TreeTypeManager* types = TreeTypeManager::Instance();
    // A type name takes precedence over the older colour index. The name is remembered even
    // without a manager, so that a later save can still write it; an index is used only when a
    // manager can translate it.
    if (a_doc.sTreeType) {
        sTreeTypeFallback = *a_doc.sTreeType;
        if (types) types->SetType(*a_doc.sTreeType);
    } else if (a_doc.iTreeColIndex && types) {
        types->SetTypeLegacy(*a_doc.iTreeColIndex);
    }
}

// Builds one branch, then its children by recursion. The parent must be complete first, since each
// child attaches to one of its nodes by index. If the branch cannot be created, everything growing
// from it is skipped too.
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
        // Chains the nodes: the first follows the parent's node, and each later one follows the
        // node before it. The raw pointers stay valid when the list is moved into the branch,
        // because each node has its own heap allocation.
        Node* previous = nodes.empty() ? parentNode : nodes.back().get();
        auto node = std::make_unique<Node>(saved.vFinalPosition, previous, branch, static_cast<int>(nodes.size()), false);
        node->LoadFromSave(saved.vPosition, saved.fRadius, saved.bHasReachedFinalLength);
        nodes.push_back(std::move(node));
    }
    // Takes ownership of the nodes, leaving the local list unusable. It comes before the leaf and
    // the children, which need the branch's nodes.
    branch->LoadFromSave("Branch", std::move(nodes), a_saved.vGrowthDirection, a_saved.sBranchID, parentNode);
    if (a_saved.leaf && branch->oLeaf) {
        engine::Vector3 scale = a_saved.leaf->vScale;
        // Build number 0 ignores the saved leaf scale and derives one from the node count: 30
        // nodes evaluate the curve at 30 / 300 = 0.1, and the result times fLeafMaxScale is used
        // on all three axes. The saved rotation still applies.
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
