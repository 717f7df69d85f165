/*
 * Plays one clip on at most one backend voice at a time. Play computes the parameters and stores
 * the voice it gets; setters that affect the sound go through PushParams, which updates that voice
 * while it is held. Spatial sources take gain and pan from the backend's listener, so
 * UpdateSpatial has to run again after the listener moves.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(AudioBackend* backend) : m_backend(backend) {}

AudioSource::~AudioSource() { Stop(); }

// m_voice is left at kNoVoice, so two sources never stop or steer the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : m_backend(other.m_backend), m_clip(other.m_clip), m_volume(other.m_volume), m_loop(other.m_loop),
      m_spatial(other.m_spatial), m_position(other.m_position), m_rolloff(other.m_rolloff),
      m_panWidth(other.m_panWidth) {}

AudioSource& AudioSource::operator=(const AudioSource& other) {
    if (this == &other) return *this;
    // Stops while m_backend is still the one that issued the voice; an id means nothing to another
    // backend.
    Stop();
    m_backend = other.m_backend;
    m_clip = other.m_clip;
    m_volume = other.m_volume;
    m_loop = other.m_loop;
    m_spatial = other.m_spatial;
    m_position = other.m_position;
    m_rolloff = other.m_rolloff;
    m_panWidth = other.m_panWidth;
    return *this;
}

void AudioSource::SetBackend(AudioBackend* backend) {
    if (backend == m_backend) return;
    // Same order as in assignment. Playback does not resume on the new backend until Play is
    // called.
    Stop();
    m_backend = backend;
}

void AudioSource::Play() {
    Stop();
    if (!m_backend || !m_clip) return;
    VoiceParams params = CurrentParams();
    params.loop = m_loop;
    m_voice = m_backend->Play(m_clip, params);
}

void AudioSource::Stop() {
    if (m_voice == kNoVoice) return;
    if (m_backend) m_backend->Stop(m_voice);
    // Clearing the id makes a second Stop harmless, including the one in the destructor.
    m_voice = kNoVoice;
}

bool AudioSource::IsPlaying() const { return m_voice != kNoVoice && m_backend && m_backend->IsPlaying(m_voice); }

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetSpatial(bool spatial) {
    m_spatial = spatial;
    // Pushed in both directions: switching spatial off restores the plain volume and a centred
    // pan.
    PushParams();
}

void AudioSource::SetPosition(Vector3 position) {
    m_position = position;
    if (m_spatial) PushParams();
}

void AudioSource::SetRolloff(const DistanceRolloff& rolloff) {
    m_rolloff = rolloff;
    if (m_spatial) PushParams();
}

void AudioSource::SetPanWidth(float width) {
    m_panWidth = std::clamp(width, 0.0f, 1.0f);
    if (m_spatial) PushParams();
}

void AudioSource::UpdateSpatial() {
    if (m_spatial) PushParams();
}

VoiceParams AudioSource::CurrentParams() const {
    VoiceParams params;
    params.volume = m_volume;
    params.loop = m_loop;
    if (!m_spatial || !m_backend) return params;
    SpatialGains gains = m_backend->Listener().Spatialise(m_position, m_rolloff, m_panWidth);
    // A volume of 0.8 at gain 0.5 reaches the mixer as 0.4; m_volume itself is unchanged.
    params.volume = m_volume * gains.gain;
    params.pan = gains.pan;
    return params;
}

void AudioSource::PushParams() {
    if (m_voice == kNoVoice || !m_backend) return;
    VoiceParams params = CurrentParams();
    // Loop is not sent, so SetLoop on a playing source takes effect at the next Play.
    m_backend->SetVolume(m_voice, params.volume);
    m_backend->SetPan(m_voice, params.pan);
}

} // namespace engine
