// Seam: sounds by name. Plays through the game's audio manager when the scene has one, and
// remembers the last clip asked for, so the clock's tests can check its clicks without one.
#pragma once

#include <string>

#include "core/AudioManager.h"

namespace Verdane::Seams {

class AudioManager {
public:
    static void PlayAudioClip(const std::string& a_sName) {
        sLastClip = a_sName;
        ++iPlays;
        if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip(a_sName, true);
    }
    static inline std::string sLastClip;
    static inline int iPlays = 0;
};

} // namespace Verdane::Seams
