/*
 * Polls the current track and asks for "Music" again once it falls silent; with no track held,
 * Update does not retry.
 */
#include "core/audio/Jukebox.h"

#include "core/audio/AudioManager.h"
#include "core/audio/StoredAudio.h"

namespace TarnwickCore {

void Jukebox::NextTrack() {
    AudioManager* manager = AudioManager::Instance();
    currentTrack = engine::Weak<StoredAudio>(manager ? manager->PlayAudioClip("Music", false) : nullptr);
}

void Jukebox::Update() {
    StoredAudio* track = currentTrack.Get();
    if (track && !track->IsPlaying()) NextTrack();
}

} // namespace TarnwickCore
