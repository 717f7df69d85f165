// Seam: save requests as the species swap test (TreeTypeManager::ReloadTree) makes them. Counts
// them; nothing is written. The clock, the tree and pruning use the real SaveLoadTree; this goes
// once the swap test moves to SaveLoadTree::RequestSaveOfLastSlot.
#pragma once

#include <string>

namespace Verdane::Seams {

class SaveLoadTree {
public:
    static void SaveToSaveSlot(int a_iSaveSlot) {
        iQueuedSaveSlot = a_iSaveSlot;
        ++iSaveRequests;
    }
    /// The path of the new file; none is written yet.
    static std::string SaveNew() {
        ++iSaveNewRequests;
        return {};
    }
    static inline int iQueuedSaveSlot = -1;
    static inline int iSaveRequests = 0;
    static inline int iSaveNewRequests = 0;
};

/// The settings' last used slot (persistence module).
class ExternalFiles {
public:
    static inline int iLastSaveSlot = 0;
};

} // namespace Verdane::Seams
