// Hands the player's stored music and effects volumes to the audio manager at the first frame.
#pragma once

#include "core/shared/BehaviourExtended.h"

namespace Verdane {

class AudioSettings : public TarnwickCore::BehaviourExtended {
public:
    /// Reads the stored volumes (fMusicVolume, fSFXVolume of the settings record); false when no
    /// record is available. The persistence module installs it, so this layer needs no knowledge of it.
    using VolumeLookup = bool (*)(float& a_fMusicVolume, float& a_fSFXVolume);
    static void SetVolumeLookup(VolumeLookup a_lookup) { volumeLookup_ = a_lookup; }

protected:
    void Start() override;

private:
    static inline VolumeLookup volumeLookup_ = nullptr;
};

} // namespace Verdane
