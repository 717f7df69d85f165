/*
 * Keeps a table of live voices and moves their play positions on by counted sample frames, with no
 * device behind it. Play adds a voice, Update turns elapsed seconds into whole frames, and
 * AdvanceFrames moves the clock and drops voices that have ended. Being in the table is what
 * playing means, so calls with the id of an ended voice change nothing and read as zero or false.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId HeadlessAudioBackend::Play(const AudioClipPtr& clip, const VoiceParams& params) {
    // An accepted clip has at least one frame, which the modulo in AdvanceFrames relies on.
    if (!clip || clip->FrameCount() == 0) return kNoVoice;
    VoiceId id = m_nextVoice++;
    if (m_nextVoice == kNoVoice) m_nextVoice = 1;
    Voice voice{clip, params, 0};
    voice.params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    voice.params.pan = std::clamp(params.pan, -1.0f, 1.0f);
    m_voices[id] = voice;
    if (m_recording) m_plays.push_back({clip->Name(), voice.params.volume, voice.params.pan, params.loop, Time(), id});
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice) { m_voices.erase(voice); }

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const { return m_voices.count(voice) != 0; }

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.params.volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioBackend::SetPan(VoiceId voice, float pan) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.params.pan = std::clamp(pan, -1.0f, 1.0f);
}

void HeadlessAudioBackend::Update(double deltaSeconds) {
    if (deltaSeconds <= 0.0) return;
    // Carry the fraction so many short frames add up to the same frames as one long one.
    m_pendingFrames += deltaSeconds * AudioClip::kSampleRate;
    // At 44100 Hz a step of 0.0001 s is 4.41 frames: 4 are played now and 0.41 waits for the next
    // call.
    double whole = std::floor(m_pendingFrames);
    m_pendingFrames -= whole;
    AdvanceFrames(static_cast<std::size_t>(whole));
}

void HeadlessAudioBackend::AdvanceFrames(std::size_t frames) {
    m_timeFrames += frames;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        std::size_t length = v.clip->FrameCount();
        v.position += frames;
        if (v.position < length) {
            ++it;
            continue;
        }
        if (v.params.loop) {
            // Keeps the overshoot so a loop stays in time: position 1200 in a clip of 1000 frames
            // becomes 200.
            v.position %= length;
            ++it;
            continue;
        }
        it = m_voices.erase(it);
    }
}

float HeadlessAudioBackend::VoiceVolume(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.params.volume;
}

float HeadlessAudioBackend::VoicePan(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.params.pan;
}

std::size_t HeadlessAudioBackend::VoicePositionFrames(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0 : it->second.position;
}

} // namespace engine
