// Seam: the main menu's slot index and name display (interface module).
#pragma once

namespace Verdane::Seams {

class LoadScreen {
public:
    static int CurrentSaveIndex() { return iCurrentSaveIndex; }
    static void UpdateTreeName() { ++iNameUpdates; }
    static inline int iCurrentSaveIndex = 0;
    static inline int iNameUpdates = 0;
};

} // namespace Verdane::Seams
