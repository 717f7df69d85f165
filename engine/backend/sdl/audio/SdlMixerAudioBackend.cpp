/*
 * Plays clips through SDL2_mixer and hands out voice ids for controlling them afterwards. Play
 * sends a clip with a stream file to the one music stream; other clips become cached chunks
 * started on a free channel. Two tables, voice to channel and channel to voice, mirror each other,
 * and later calls find their channel through them unless the voice is the stream's. The destructor
 * releases in order: sounds, chunks, device, subsystem.
 */
#include "engine/backend/sdl/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/backend/sdl/audio/QuietAlsa.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 256;

void LogAudio(const std::string& text) { PlatformLog::Get().Warning("[Audio] " + text); }

// Clamping comes first so the narrowing cast cannot wrap: 0.5 gives 64 of 128, and 1.7 gives 128.
Uint8 ToMixVolume(float volume) {
    return static_cast<Uint8>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Balance law: the centre leaves both sides untouched (and the mixer skips the effect entirely).
void ApplyPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan is turned down: pan 0.5 gives left 128 (127.5 rounded) and
    // right 255.
    Uint8 left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
    Uint8 right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);
}

} // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(int channels) {
    // The probe is quiet: what it found is said once below, in our own words.
    QuietAlsa quiet;
    // Remembered so that only a subsystem started here is shut down again, on failure below or in
    // the destructor.
    bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogAudio(std::string("no sound device, playing silently (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024) != 0) {
        LogAudio(std::string("no sound device could be opened, playing silently (") + Mix_GetError() + ")");
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Mix_OpenAudio may settle for another rate, format or channel count than requested, so the
    // real one is read back. Only an exact match allows samples to be played unconverted.
    int frequency = 0, deviceChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &deviceChannels);
    bool raw = frequency == AudioClip::kSampleRate && format == AUDIO_S16SYS && deviceChannels == AudioClip::kChannels;
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(ownsSubsystem, raw, channels));
}

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::OpenOrSilent(int channels) {
    if (auto mixer = Open(channels)) return mixer;
    auto silent = std::make_unique<HeadlessAudioBackend>();
    silent->SetRecording(false);
    return silent;
}

SdlMixerAudioBackend::SdlMixerAudioBackend(bool ownsSubsystem, bool rawMatchesDevice, int channels)
    : m_ownsSubsystem(ownsSubsystem), m_rawMatchesDevice(rawMatchesDevice) {
    int count = std::clamp(channels, 1, kMaxChannels);
    Mix_AllocateChannels(count);
    // Channel numbers index this table directly, so it needs one slot per mixer channel.
    m_channelVoice.assign(static_cast<std::size_t>(count), kNoVoice);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    StopStream();
    // Playback ends before the chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : m_chunks) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto it = m_chunks.find(clip.get());
    if (it != m_chunks.end()) return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (m_rawMatchesDevice) {
        // The device takes our format as it is: play straight from the clip's memory.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->Samples().data()));
        // Mix_QuickLoad_RAW copies nothing and takes its length in bytes, not samples.
        chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->Samples().size() * sizeof(int16_t)));
    } else {
        // The loader converts a WAV to the device's format and keeps its own data, so this buffer
        // is needed only during the call. The final 1 closes the RWops.
        std::vector<std::uint8_t> wav = EncodeWav(*clip);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        LogAudio("cannot prepare the clip " + clip->Name() + ": " + Mix_GetError());
        return nullptr;
    }
    // The key is a bare address; holding the clip beside it keeps that address from passing to
    // another clip. Failures are not stored, so the next call tries again.
    m_chunks[clip.get()] = {chunk, clip};
    return chunk;
}

void SdlMixerAudioBackend::Preload(const AudioClipPtr& clip) {
    if (clip && clip->FrameCount() > 0 && clip->StreamFile().empty()) ChunkFor(clip);
}

VoiceId SdlMixerAudioBackend::NextVoice() {
    VoiceId voice = m_nextVoice++;
    // If the counter comes round to kNoVoice it skips on to 1, as that value means no sound.
    if (m_nextVoice == kNoVoice) m_nextVoice = 1;
    return voice;
}

void SdlMixerAudioBackend::StopStream() {
    if (!m_stream) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_stream);
    m_stream = nullptr;
    m_streamVoice = kNoVoice;
}

VoiceId SdlMixerAudioBackend::PlayStream(const AudioClipPtr& clip, const VoiceParams& params) {
    // The old stream ends before the new one loads, so a failed load leaves silence, not the
    // earlier music.
    StopStream();
    m_stream = Mix_LoadMUS(clip->StreamFile().c_str());
    if (!m_stream) {
        LogAudio("cannot open the stream of " + clip->Name() + ": " + Mix_GetError());
        return kNoVoice;
    }
    // The stream is heard as it is, centred: music is never placed in the scene.
    Mix_VolumeMusic(ToMixVolume(params.volume));
    if (Mix_PlayMusic(m_stream, params.loop ? -1 : 0) < 0) {
        LogAudio("cannot play " + clip->Name() + ": " + Mix_GetError());
        StopStream();
        return kNoVoice;
    }
    m_streamVoice = NextVoice();
    return m_streamVoice;
}

int SdlMixerAudioBackend::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    int count = static_cast<int>(m_channelVoice.size());
    if (count >= kMaxChannels) return -1;
    // Every channel is busy: grow rather than cut a sound off.
    count = std::min(count * 2, kMaxChannels);
    // Growth doubles up to the limit, 32 to 64 to 128 to 256, and sounds already playing carry on.
    // The voice table grows with it.
    Mix_AllocateChannels(count);
    m_channelVoice.resize(static_cast<std::size_t>(count), kNoVoice);
    return Mix_GroupAvailable(-1);
}

VoiceId SdlMixerAudioBackend::Play(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!clip || clip->FrameCount() == 0) return kNoVoice;
    if (!clip->StreamFile().empty()) return PlayStream(clip, params);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return kNoVoice;
    int channel = FreeChannel();
    if (channel < 0) return kNoVoice;
    // Level and pan go on before the channel starts so the first buffer already has them.
    Mix_Volume(channel, ToMixVolume(params.volume));
    ApplyPan(channel, params.pan);
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        LogAudio("cannot play " + clip->Name() + ": " + Mix_GetError());
        return kNoVoice;
    }
    VoiceId voice = NextVoice();
    // A voice that ended by itself stays in the tables until its channel is reused. Its entry must
    // go now, or the old id would control the new sound.
    VoiceId previous = m_channelVoice[static_cast<std::size_t>(channel)];
    if (previous != kNoVoice) m_voiceChannel.erase(previous);
    m_channelVoice[static_cast<std::size_t>(channel)] = voice;
    m_voiceChannel[voice] = channel;
    return voice;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = m_voiceChannel.find(voice);
    return it == m_voiceChannel.end() ? -1 : it->second;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    if (voice != kNoVoice && voice == m_streamVoice) return StopStream();
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    m_voiceChannel.erase(voice);
    m_channelVoice[static_cast<std::size_t>(channel)] = kNoVoice;
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    if (voice != kNoVoice && voice == m_streamVoice) return Mix_PlayingMusic() != 0;
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (voice != kNoVoice && voice == m_streamVoice) {
        Mix_VolumeMusic(ToMixVolume(volume));
        return;
    }
    int channel = ChannelOf(voice);
    // Setting the level of a finished voice does no lasting harm, since Play sets it afresh before
    // reusing the channel.
    if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

void SdlMixerAudioBackend::SetPan(VoiceId voice, float pan) {
    // The stream's voice is never in the channel table, so panning it does nothing.
    int channel = ChannelOf(voice);
    if (channel >= 0 && Mix_Playing(channel)) ApplyPan(channel, pan);
}

} // namespace engine
