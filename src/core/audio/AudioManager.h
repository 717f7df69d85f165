// Plays every sound of the game by name: its children carry the named groups (StoredAudio), and two
// volume multipliers from the player's settings scale music and effects.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/audio/AudioType.h"
#include "core/shared/Singleton.h"
#include "engine/math/Vector3.h"

namespace TarnwickCore {

class StoredAudio;
class SpawnedAudio;

class AudioManager : public Singleton<AudioManager> {
public:
    /// Plays the group in place; returns it, or none for a name that is unregistered or ignored.
    StoredAudio* PlayAudioClip(const std::string& a_sName, bool bOverride);
    /// Spawns a positional copy of the group at a world position; none for an unusable name.
    SpawnedAudio* PlayAudioClip(const std::string& a_sName, engine::Vector3 a_vPosition, float a_fVolumeMultiplier);
    void StopAudioClip(const std::string& a_sName);
    bool AudioClipIsPlaying(const std::string& a_sName) const;

    float fMusicVolumeMultiplier() const { return _fMusicVolumeMultiplier; }
    float fSFXVolumeMultiplier() const { return _fSFXVolumeMultiplier; }
    /// Clamped to [0, 1]; the sources pick the change up on the next frame.
    void SetfMusicVolumeMultiplier(float a_fValue);
    void SetfSFXVolumeMultiplier(float a_fValue);
    float SettingsVolumeMultiplier(AudioType a_oType) const;

    /// When nothing is registered yet: every StoredAudio on this object and its descendants,
    /// under its scene object's name.
    void FindAudioClips();

    std::unordered_map<std::string, engine::Weak<StoredAudio>> oSFX;
    std::vector<std::string> l_sIgnoreTheseSounds;
    bool bDirtyVolumes = false;

protected:
    void Awake() override;
    void Update() override;

private:
    StoredAudio* Playable(const std::string& a_sName) const;

    float _fMusicVolumeMultiplier = 1.0f;
    float _fSFXVolumeMultiplier = 1.0f;
};

} // namespace TarnwickCore
