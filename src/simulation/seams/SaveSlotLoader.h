// Seam: reopening a save slot as the species swap test (TreeTypeManager::ReloadTree) asks for it.
// Remembers the request; becomes SaveSlots::Instance()->LoadSlot once the swap test moves over.
#pragma once

namespace Verdane::Seams {

class SaveSlotLoader {
public:
    static void LoadSlot(int a_iSlot, bool a_bBackgroundGrowth) {
        iLastSlot = a_iSlot;
        bLastBackgroundGrowth = a_bBackgroundGrowth;
        ++iRequests;
    }
    static inline int iLastSlot = -1;
    static inline bool bLastBackgroundGrowth = false;
    static inline int iRequests = 0;
};

} // namespace Verdane::Seams
