// A positional one-shot copy of a group's variation: plays once at a world position, fades, can be
// muted by the group's instance limit, and removes itself when its source has stopped.
#pragma once

#include "engine/audio/AudioSourceComponent.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class StoredAudio;

class SpawnedAudio : public engine::Component {
public:
    /// Starts the copy's source, finds the group as the parent's StoredAudio and records the
    /// starting volume as both the original and the current volume.
    void Initialise();
    /// Fades towards fOriginalVolume x (1 - a_fPercent) over a_fSeconds.
    void FadeOut(float a_fSeconds, float a_fPercent);
    /// Fades back to fOriginalVolume over a_fSeconds, from 0.01 when a_bSetToZero.
    void FadeToOriginal(float a_fSeconds, bool a_bSetToZero);
    void InstanceLimit();
    void UninstanceLimit();
    /// Unless muted by the instance limit: source volume = fCurrentVolume x the group type's multiplier.
    void ApplyCurrentVolume();
    void StopAudio();
    bool IsPlaying() const;

    engine::AudioSourceComponent* oAudio() const { return _oAudio.Get(); }

    engine::Weak<StoredAudio> oStoredAudio;
    bool bInstanceLimited = false;
    float fFadeSpeed = 0.0f;
    float fFadeTarget = 0.0f;
    float fOriginalVolume = 0.0f;
    float fCurrentVolume = 0.0f;

protected:
    void Update() override;

private:
    void StepFade(float a_fDeltaTime);
    void StartFade(float a_fSeconds);

    engine::Weak<engine::AudioSourceComponent> _oAudio;
    bool bRemoved = false;
};

} // namespace TarnwickCore
