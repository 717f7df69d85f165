/*
 * Watches the open tree's age and node count each frame and stores a compressed copy of its
 * document when the day changes or shortly after the count drops. LateUpdate decides, Snapshot
 * turns the document into text, and Write stores the bytes and thins the folder. Unless the caller
 * waits, compression runs between those two as a background job, and Update's Poll brings its
 * result back. The remembered day, node count and cut countdown belong to the tree in sFolder, so
 * Follow must reset them before another tree is judged.
 */
#include "capture/TreeHistory.h"

#include <cmath>
#include <memory>
#include <sstream>

#include <pugixml.hpp>

#include "core/logging/DebugTools.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeSnapshots.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace Verdane {

namespace {

std::string DocumentText(const pugi::xml_document& a_doc) {
    std::ostringstream out;
    a_doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

} // namespace

// Empty means that no valid slot is open, and callers then do nothing. The index is checked before
// it is used on the slot list.
std::string TreeHistory::CurrentFolder() const {
    const SaveSlots* slots = SaveSlots::Instance();
    const ExternalFiles* settings = ExternalFiles::Instance();
    if (!slots || !settings || !slots->IsValidIndex(settings->iLastSaveSlot)) return {};
    return TreeSnapshots::FolderFor(slots->l_oSaveSlots[static_cast<size_t>(settings->iLastSaveSlot)].GetPersistantFilePath());
}

// Gives 0 both without a manager and for a tree without nodes; callers treat the two alike.
int TreeHistory::NodeCount() const {
    const TreeManager* tree = TreeManager::Instance();
    if (!tree) return 0;
    int n = 0;
    for (const Branch* b : tree->Branches()) n += b ? b->NodeCount() : 0;
    return n;
}

// Another slot's tree is open: its history on disk says which day it last kept.
void TreeHistory::Follow(const std::string& a_sFolder) {
    sFolder = a_sFolder;
    const std::vector<int> days = TreeSnapshots::Days(scene()->Service<engine::PlatformServices>().files(), sFolder);
    // With nothing kept, -1 differs from day 0 and later, so the next LateUpdate takes a first
    // snapshot. If the last kept day is 12 and the tree is still in day 12, that waits for day 13
    // or a cut.
    iLastDay = days.empty() ? -1 : days.back();
    // The old count must go too, or opening a smaller tree would look like a cut.
    iLastNodes = -1;
    iCutCountdown = -1;
}

void TreeHistory::Update() { scene()->Service<engine::BackgroundJobs>().Poll(); }

void TreeHistory::LateUpdate() {
    const std::string folder = CurrentFolder();
    const TimeManager* clock = TimeManager::Instance();
    if (folder.empty() || !clock) return;
    if (folder != sFolder) Follow(folder);
    const int nodes = NodeCount();
    if (nodes == 0) { // between trees
        // Forgetting the count keeps a tree that comes back with fewer nodes from passing for a
        // cut.
        iLastNodes = -1;
        return;
    }
    // A drop from 120 to 90 nodes sets the countdown to 3, and a further drop restarts it. The
    // check below already counts this frame, so the snapshot comes two frames later. A setting of
    // 0 gives cuts no snapshot.
    if (iLastNodes >= 0 && nodes < iLastNodes) iCutCountdown = iFramesAfterCut;
    iLastNodes = nodes;
    // The age counts in hours: 47.9 is still day 1, 48 is day 2.
    const int day = static_cast<int>(std::floor(clock->GetTreeAge() / 24.0));
    if (iCutCountdown > 0 && --iCutCountdown == 0) {
        iCutCountdown = -1;
        Snapshot(day, false);
        // Snapshot has noted the day, so a day change in this same frame needs no second one.
        return;
    }
    if (day != iLastDay) Snapshot(day, false);
}

bool TreeHistory::SnapshotNow(bool a_bWait) {
    const TimeManager* clock = TimeManager::Instance();
    const std::string folder = CurrentFolder();
    if (!clock || folder.empty() || NodeCount() == 0) return false;
    // LateUpdate may not have seen a newly opened slot yet, and Snapshot writes to sFolder.
    if (folder != sFolder) Follow(folder);
    return Snapshot(static_cast<int>(std::floor(clock->GetTreeAge() / 24.0)), a_bWait);
}

bool TreeHistory::Snapshot(int a_iDay, bool a_bWait) {
    SaveLoadTree* saver = SaveLoadTree::Instance();
    if (!saver) return false;
    // Noted before the write is done, so that the following frames don't queue the same day again
    // while the job runs.
    iLastDay = a_iDay;
    ++iTaken;
    auto text = std::make_shared<const std::string>(DocumentText(*saver->BuildDocument()));
    const int level = iCompressionLevel;
    const std::string folder = sFolder;
    if (a_bWait) {
        Write(folder, a_iDay, TreeSnapshots::Compress(*text, level));
        return true;
    }
    // The component may be gone when the job ends, hence the weak link. Folder and day are
    // captured by value because sFolder may point to another tree by then.
    engine::Weak<TreeHistory> self(this);
    scene()->Service<engine::BackgroundJobs>().Post([self, text, level, folder, a_iDay]() -> engine::BackgroundJobs::Continuation {
        auto compressed = std::make_shared<std::vector<uint8_t>>(TreeSnapshots::Compress(*text, level));
        return [self, compressed, folder, a_iDay] {
            if (TreeHistory* h = self.Get()) h->Write(folder, a_iDay, *compressed);
        };
    });
    return true;
}

void TreeHistory::Write(const std::string& a_sFolder, int a_iDay, const std::vector<uint8_t>& a_compressed) {
    engine::IFileSystem& files = scene()->Service<engine::PlatformServices>().files();
    if (a_compressed.empty() || !files.CreateDirectory(a_sFolder) ||
        !files.WriteBytes(a_sFolder + "/" + TreeSnapshots::FileName(a_iDay), a_compressed)) {
        TarnwickCore::DebugTools::Log("Could not keep day " + std::to_string(a_iDay) + " in " + a_sFolder, "TreeHistory");
        return;
    }
    // Thinning follows the write so that the new snapshot is counted too.
    for (int day : TreeSnapshots::DaysToThin(TreeSnapshots::Days(files, a_sFolder), iMaxSnapshots))
        files.Delete(a_sFolder + "/" + TreeSnapshots::FileName(day));
}

} // namespace Verdane
