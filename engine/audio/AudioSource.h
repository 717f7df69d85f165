// A playable sound emitter: a clip with volume, loop and an optional world position.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource {
  public:
    explicit AudioSource(AudioBackend* backend = nullptr);
    ~AudioSource();
    // A copy takes the settings but not the playing voice, like duplicating an object that carries a source.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource& other);

    void SetBackend(AudioBackend* backend);
    AudioBackend* Backend() const { return m_backend; }

    void SetClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    const AudioClipPtr& Clip() const { return m_clip; }

    // Starts from the beginning; a source that is already playing restarts.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }

    // A spatial source is attenuated by distance and panned relative to the backend's listener.
    void SetSpatial(bool spatial);
    bool Spatial() const { return m_spatial; }
    void SetPosition(Vector3 position);
    Vector3 Position() const { return m_position; }
    void SetRolloff(const DistanceRolloff& rolloff);
    const DistanceRolloff& Rolloff() const { return m_rolloff; }
    void SetPanWidth(float width);
    float PanWidth() const { return m_panWidth; }

    // Re-evaluates the position against the listener; call once a frame while the listener moves.
    void UpdateSpatial();

    // What the mixer is given: volume times attenuation, and the pan.
    VoiceParams CurrentParams() const;

  private:
    void PushParams();

    AudioBackend* m_backend = nullptr;
    AudioClipPtr m_clip;
    VoiceId m_voice = kNoVoice;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_spatial = false;
    Vector3 m_position{};
    DistanceRolloff m_rolloff{};
    float m_panWidth = 1.0f;
};

} // namespace engine
