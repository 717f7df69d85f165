// An audio source on a scene object: plays through the scene's audio service and, when spatial,
// is heard from the object's world position.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSourceComponent : public Component {
  public:
    AudioSourceComponent() = default;
    // Takes the settings of another source (clip, volume, loop, spatial), not its playing voice.
    explicit AudioSourceComponent(const AudioSource& settings) : m_source(settings) {}

    AudioSource& Source() { return m_source; }
    const AudioSource& Source() const { return m_source; }

    void Play();
    void Stop() { m_source.Stop(); }
    bool IsPlaying() const { return m_source.IsPlaying(); }
    float volume() const { return m_source.Volume(); }
    void SetVolume(float volume) { m_source.SetVolume(volume); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { m_source.Stop(); }
    void OnDestroy() override { m_source.Stop(); }

  private:
    AudioSource m_source;
};

} // namespace engine
