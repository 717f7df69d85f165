// A named sound group: the audio sources on its scene object and descendants are its variations.
// It plays one of them in place, or spawns a positional copy of one at a world position.
#pragma once

#include <vector>

#include "core/audio/AudioType.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class SpawnedAudio;

class StoredAudio : public engine::Component {
public:
    StoredAudio() = default;
    StoredAudio(AudioType a_oAudioType, GroupSelectionType a_oSelection)
        : oGroupSelectionType(a_oSelection), _oAudioType(a_oAudioType) {}

    AudioType oAudioType() const { return _oAudioType; }

    /// Plays the chosen variation in place when the group is silent, or always with bOverride.
    void PlayAudio(bool bOverride);
    /// Spawns a positional copy of the chosen variation; none when the group has no sources.
    SpawnedAudio* PlayAudio(engine::Vector3 a_vPosition, float a_fVolumeMultiplier);
    /// Stops every live copy, then every source.
    void StopAudio();
    /// Any live copy, or any source playing.
    bool IsPlaying() const;

    /// Base volume of one variation, or of all with index -1; then UpdateVolumes.
    void SetVolumes(float a_fVolume, int a_iIndex);
    float GetVolume(int a_iIndex) const;
    /// Every source's volume = its base volume x the multiplier of the group's type.
    void UpdateVolumes();
    void DeregisterSpawnedAudio(SpawnedAudio* a_oSpawnedAudio);
    /// For authoring: plays a variation, overriding.
    void TestAudio() { PlayAudio(true); }

    /// The index of the variation to play next, by the group's selection type.
    int ChooseAudio();

    GroupSelectionType oGroupSelectionType = GroupSelectionType::ONLYFIRST;
    std::vector<engine::Weak<SpawnedAudio>> l_oSpawnedAudios;
    std::vector<engine::Weak<engine::AudioSourceComponent>> l_oAudio;
    int iInstancesLimit = 100;
    int iGroupSelectionSeriesCount = 0;
    std::vector<int> l_iShuffleBag;
    std::vector<float> l_fBaseVolumes;

protected:
    void Awake() override;
    void Update() override;

private:
    int ChooseShuffleBag(int a_iCount);
    float TypeMultiplier() const;
    std::size_t LiveCopies() const;

    AudioType _oAudioType = AudioType::SFX;
    // Variations are drawn from a stream of the group's own, seeded once from the scene's: what is
    // heard, and when a piece of music becomes ready, must never shift the numbers the garden grows by.
    engine::Random oChoice;
};

} // namespace TarnwickCore
