// The real mixer: SDL2_mixer channels playing our generated clips, one channel per voice; a clip kept
// in a file (the music) is streamed through the mixer's one music stream instead, so it never sits
// in memory. One stream plays at a time: a second streamed clip takes over from the first.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
  public:
    // Opens the audio device; logs the reason and returns none when there is no device.
    static std::unique_ptr<SdlMixerAudioBackend> Open(int channels = 32);
    // The mixer when a device opens, otherwise a backend that plays nothing but still ends clips on time.
    static std::unique_ptr<AudioBackend> OpenOrSilent(int channels = 32);

    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    VoiceId Play(const AudioClipPtr& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPan(VoiceId voice, float pan) override;
    void Preload(const AudioClipPtr& clip) override;

  private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        AudioClipPtr clip; // raw chunks point into the clip's samples, so it must outlive them
    };

    SdlMixerAudioBackend(bool ownsSubsystem, bool rawMatchesDevice, int channels);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    VoiceId PlayStream(const AudioClipPtr& clip, const VoiceParams& params);
    void StopStream();
    VoiceId NextVoice();
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;

    bool m_ownsSubsystem;
    bool m_rawMatchesDevice;
    std::unordered_map<const AudioClip*, Chunk> m_chunks;
    std::vector<VoiceId> m_channelVoice; // which voice each channel last started
    std::unordered_map<VoiceId, int> m_voiceChannel;
    VoiceId m_nextVoice = 1;
    Mix_Music* m_stream = nullptr;
    VoiceId m_streamVoice = kNoVoice;
};

} // namespace engine
