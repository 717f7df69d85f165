// A mixer without a device: keeps play positions in step with the frames it is told about and
// records every play, so tests (and machines without sound) see the same playing/ended states.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct PlayRecord {
    std::string clipName;
    float volume = 0.0f;
    float pan = 0.0f;
    bool loop = false;
    double time = 0.0; // backend time when the play started, seconds
    VoiceId voice = kNoVoice;
};

class HeadlessAudioBackend : public AudioBackend {
  public:
    VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPan(VoiceId voice, float pan) override;
    void Update(double deltaSeconds) override;

    // Moves every voice on by the given number of sample frames; non-looping voices that
    // reach the end of their clip stop.
    void AdvanceFrames(std::size_t frames);
    double Time() const { return static_cast<double>(m_timeFrames) / AudioClip::kSampleRate; }

    // Recording is on by default; the silent fallback of a real game turns it off.
    void SetRecording(bool recording) { m_recording = recording; }
    const std::vector<PlayRecord>& Plays() const { return m_plays; }
    void ClearPlays() { m_plays.clear(); }

    std::size_t ActiveVoiceCount() const { return m_voices.size(); }
    // Current state of a live voice; volume and pan read 0 for a voice that has ended.
    float VoiceVolume(VoiceId voice) const;
    float VoicePan(VoiceId voice) const;
    std::size_t VoicePositionFrames(VoiceId voice) const;

  private:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        std::size_t position = 0;
    };

    std::unordered_map<VoiceId, Voice> m_voices;
    std::vector<PlayRecord> m_plays;
    VoiceId m_nextVoice = 1;
    std::size_t m_timeFrames = 0;
    double m_pendingFrames = 0.0;
    bool m_recording = true;
};

} // namespace engine
