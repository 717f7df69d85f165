/*
 * Looks groups up by name and passes play, stop and query calls on to them. Awake claims the
 * singleton and fills oSFX, which holds weak references, so a destroyed group reads as none. The
 * volume setters only store a value and raise bDirtyVolumes; Update then pushes the change to the
 * groups once per frame at most.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>

#include "core/audio/SpawnedAudio.h"
#include "core/audio/StoredAudio.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void AudioManager::Awake() {
    AudioManager* registered = Instance();
    if (registered && registered != this) {
        // The first manager keeps the sounds; a second one takes its whole object away.
        DebugTools::Log("An instance already exists: " + registered->gameObject()->name());
        scene()->Destroy(gameObject());
        return;
    }
    SetInstance();
    FindAudioClips();
}

void AudioManager::FindAudioClips() {
    // A filled table is left alone, so groups added later are not picked up by calling this again.
    // With duplicate names, emplace keeps the first one found.
    if (!oSFX.empty()) return;
    for (StoredAudio* group : gameObject()->GetComponentsInChildren<StoredAudio>(true))
        oSFX.emplace(group->gameObject()->name(), engine::Weak<StoredAudio>(group));
}

// Shared gate of both PlayAudioClip forms: an ignored name gives none even when its group is
// registered.
StoredAudio* AudioManager::Playable(const std::string& a_sName) const {
    if (std::find(l_sIgnoreTheseSounds.begin(), l_sIgnoreTheseSounds.end(), a_sName) != l_sIgnoreTheseSounds.end())
        return nullptr;
    auto it = oSFX.find(a_sName);
    return it == oSFX.end() ? nullptr : it->second.Get();
}

StoredAudio* AudioManager::PlayAudioClip(const std::string& a_sName, bool bOverride) {
    StoredAudio* group = Playable(a_sName);
    if (group) group->PlayAudio(bOverride);
    return group;
}

SpawnedAudio* AudioManager::PlayAudioClip(const std::string& a_sName, engine::Vector3 a_vPosition,
                                          float a_fVolumeMultiplier) {
    StoredAudio* group = Playable(a_sName);
    return group ? group->PlayAudio(a_vPosition, a_fVolumeMultiplier) : nullptr;
}

// Skips the ignore list on purpose of lookup, so a sound that was already playing when its name
// was ignored can still be stopped.
void AudioManager::StopAudioClip(const std::string& a_sName) {
    auto it = oSFX.find(a_sName);
    if (it == oSFX.end()) return;
    if (StoredAudio* group = it->second.Get()) group->StopAudio();
}

bool AudioManager::AudioClipIsPlaying(const std::string& a_sName) const {
    auto it = oSFX.find(a_sName);
    StoredAudio* group = it == oSFX.end() ? nullptr : it->second.Get();
    return group && group->IsPlaying();
}

void AudioManager::SetfMusicVolumeMultiplier(float a_fValue) {
    // Out-of-range input is pulled to the nearest bound: 1.5 becomes 1 and -0.2 becomes 0.
    _fMusicVolumeMultiplier = std::clamp(a_fValue, 0.0f, 1.0f);
    bDirtyVolumes = true;
}

void AudioManager::SetfSFXVolumeMultiplier(float a_fValue) {
    _fSFXVolumeMultiplier = std::clamp(a_fValue, 0.0f, 1.0f);
    bDirtyVolumes = true;
}

float AudioManager::SettingsVolumeMultiplier(AudioType a_oType) const {
    switch (a_oType) {
    case AudioType::SFX:
        return _fSFXVolumeMultiplier;
    case AudioType::MUSIC:
        return _fMusicVolumeMultiplier;
    }
    return 1.0f;
}

void AudioManager::Update() {
    if (!bDirtyVolumes) return;
    // Reaches the groups' own sources only; spawned copies read the multiplier themselves in their
    // Update.
    for (StoredAudio* group : gameObject()->GetComponentsInChildren<StoredAudio>(true)) group->UpdateVolumes();
    bDirtyVolumes = false;
}

} // namespace TarnwickCore
