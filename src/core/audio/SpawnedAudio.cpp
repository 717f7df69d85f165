/*
 * Runs the life of one spawned copy. StoredAudio parents the copy, sets its volume and then calls
 * Initialise, which reads both. After that Update advances the fade, writes the volume to the
 * source and, once the source is silent, deregisters from the group and destroys the object.
 * fCurrentVolume is the volume before the settings multiplier, so fades and settings changes do
 * not disturb each other.
 */
#include "core/audio/SpawnedAudio.h"

#include "core/audio/AudioManager.h"
#include "core/audio/StoredAudio.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void SpawnedAudio::Initialise() {
    _oAudio = engine::Weak<engine::AudioSourceComponent>(GetComponent<engine::AudioSourceComponent>());
    if (engine::AudioSourceComponent* audio = _oAudio.Get()) audio->Play();
    engine::SceneObject* parent = gameObject()->parentObject();
    oStoredAudio = engine::Weak<StoredAudio>(parent ? parent->GetComponent<StoredAudio>() : nullptr);
    fOriginalVolume = _oAudio ? _oAudio->volume() : 0.0f;
    fCurrentVolume = fOriginalVolume;
}

void SpawnedAudio::Update() {
    if (bRemoved) return;
    if (!IsPlaying()) {
        if (StoredAudio* group = oStoredAudio.Get()) group->DeregisterSpawnedAudio(this);
        // Turns any later Update into a no-op, so the copy is deregistered and destroyed once.
        bRemoved = true;
        scene()->Destroy(gameObject());
        return;
    }
    // A copy faded to zero is stopped here, and a later Update that finds it silent removes it.
    if (fCurrentVolume <= 0.0f)
        StopAudio();
    else
        StepFade(time().deltaTime);
    ApplyCurrentVolume();
}

void SpawnedAudio::StepFade(float a_fDeltaTime) {
    if (fFadeSpeed == 0.0f) return;
    fCurrentVolume += fFadeSpeed * a_fDeltaTime;
    bool passed = fFadeSpeed < 0.0f ? fCurrentVolume <= fFadeTarget : fCurrentVolume >= fFadeTarget;
    if (!passed) return;
    // Snaps to the target, since a long frame can overshoot it; a speed of 0 marks that no fade is
    // running.
    fCurrentVolume = fFadeTarget;
    fFadeSpeed = 0.0f;
}

void SpawnedAudio::FadeOut(float a_fSeconds, float a_fPercent) {
    fFadeTarget = fOriginalVolume * (1.0f - a_fPercent);
    StartFade(a_fSeconds);
}

void SpawnedAudio::FadeToOriginal(float a_fSeconds, bool a_bSetToZero) {
    // Starts just above zero because Update stops a copy whose volume is 0 or less.
    if (a_bSetToZero) fCurrentVolume = 0.01f;
    fFadeTarget = fOriginalVolume;
    StartFade(a_fSeconds);
}

// The speed is signed volume per second: from 0.8 to 0.4 over 2 seconds gives -0.2. The negated
// test also sends a NaN duration to the jump.
void SpawnedAudio::StartFade(float a_fSeconds) {
    // A fade of no duration would divide by zero and leave the volume NaN: jump to the target.
    if (!(a_fSeconds > 0.0f)) {
        fCurrentVolume = fFadeTarget;
        fFadeSpeed = 0.0f;
        return;
    }
    fFadeSpeed = (fFadeTarget - fCurrentVolume) / a_fSeconds;
}

// Only the source is silenced; fCurrentVolume keeps following its fade, so UninstanceLimit can
// restore the right level.
void SpawnedAudio::InstanceLimit() {
    bInstanceLimited = true;
    if (engine::AudioSourceComponent* audio = _oAudio.Get()) audio->SetVolume(0.0f);
}

void SpawnedAudio::UninstanceLimit() {
    bInstanceLimited = false;
    ApplyCurrentVolume();
}

void SpawnedAudio::ApplyCurrentVolume() {
    if (bInstanceLimited) return;
    engine::AudioSourceComponent* audio = _oAudio.Get();
    if (!audio) return;
    StoredAudio* group = oStoredAudio.Get();
    AudioManager* manager = AudioManager::Instance();
    float multiplier = group && manager ? manager->SettingsVolumeMultiplier(group->oAudioType()) : 1.0f;
    audio->SetVolume(fCurrentVolume * multiplier);
}

void SpawnedAudio::StopAudio() {
    if (engine::AudioSourceComponent* audio = _oAudio.Get()) audio->Stop();
}

bool SpawnedAudio::IsPlaying() const {
    engine::AudioSourceComponent* audio = _oAudio.Get();
    return audio && audio->IsPlaying();
}

} // namespace TarnwickCore
