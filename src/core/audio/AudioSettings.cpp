/*
 * Copies the stored volumes into the audio manager once; without a manager, lookup or record, the
 * manager's multipliers stay as they are.
 */
#include "core/audio/AudioSettings.h"

#include "core/audio/AudioManager.h"

namespace Verdane {

void AudioSettings::Start() {
    TarnwickCore::AudioManager* manager = TarnwickCore::AudioManager::Instance();
    float music = 1.0f, sfx = 1.0f;
    if (!manager || !volumeLookup_ || !volumeLookup_(music, sfx)) return;
    manager->SetfMusicVolumeMultiplier(music);
    manager->SetfSFXVolumeMultiplier(sfx);
}

} // namespace Verdane
