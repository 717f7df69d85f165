// The mixer the audio sources talk to: one voice per playing source.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"

namespace engine {

// 0 is never a live voice, so a source can hold it as "not playing".
using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceParams {
    float volume = 1.0f; // 0..1, already including distance attenuation
    float pan = 0.0f;    // -1 left .. 0 centre .. +1 right
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts the clip on a fresh voice; returns kNoVoice when nothing could be started.
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPan(VoiceId voice, float pan) = 0;
    // Called once per frame with the frame time; a device-driven mixer ignores it.
    virtual void Update(double /*deltaSeconds*/) {}
    // Prepares the clip for playing so the first play does no conversion work.
    virtual void Preload(const AudioClipPtr& /*clip*/) {}

    // The ear that positional sources are heard from.
    void SetListener(const AudioListener& listener) { m_listener = listener; }
    const AudioListener& Listener() const { return m_listener; }

  private:
    AudioListener m_listener;
};

} // namespace engine
