// Seams towards modules that land later. Each forwards to the real call once its module exists;
// until then it only counts, so the callers' timing can be checked.
#pragma once

#include <string>

namespace Verdane::CareSeams {

/// Seam: the persistence module's save request. Becomes
/// SaveLoadTree::Instance()->SaveToSaveSlot(ExternalFiles::iLastSaveSlot).
struct TreeSave {
    static void SaveToLastSlot() { ++iRequests; }
    static inline int iRequests = 0;
};

} // namespace Verdane::CareSeams
