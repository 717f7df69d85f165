// Seam: sounds by name (audio module). Remembers the last clip asked for.
#pragma once

#include <string>

namespace Verdane::Seams {

class AudioManager {
public:
    static void PlayAudioClip(const std::string& a_sName) {
        sLastClip = a_sName;
        ++iPlays;
    }
    static inline std::string sLastClip;
    static inline int iPlays = 0;
};

} // namespace Verdane::Seams
