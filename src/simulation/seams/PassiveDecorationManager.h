// Seam: the decoration module's passive decorations (the species' creature). Remembers what it was
// asked to do; becomes PassiveDecorationManager::Instance's calls once that module lands.
#pragma once

#include <string>

namespace Verdane::Seams {

class PassiveDecorationManager {
public:
    static void DestroyExistingDecorations() { ++iDestroyRequests; }
    static void SpawnPassiveDecoration(const std::string& a_sName) {
        sLastSpawned = a_sName;
        ++iSpawnRequests;
    }
    static inline int iDestroyRequests = 0;
    static inline int iSpawnRequests = 0;
    static inline std::string sLastSpawned;
};

} // namespace Verdane::Seams
