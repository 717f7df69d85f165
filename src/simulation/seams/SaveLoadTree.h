// Seam: save requests (persistence module). Counts them; nothing is written.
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
