/*
 * Holds a sound either as samples in memory or as the path of a WAV file, and converts float audio
 * to 16-bit. A clip built from samples is ready at once; a pending one becomes ready through
 * Deliver or DeliverFile. The m_ready flag guards the other fields: delivery fills them before
 * setting it, and the accessors here check it before reading them.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/WavFile.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved)
    : m_name(std::move(name)), m_samples(std::move(interleaved)) {
    // An odd sample count would leave half a frame that no mixer can play.
    if (m_samples.size() % kChannels != 0) m_samples.pop_back();
    // A frame is one left and right pair, so 88200 samples make 44100 frames, one second.
    m_frames = m_samples.size() / kChannels;
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), PendingTag{}));
}

void AudioClip::Deliver(std::vector<int16_t> interleaved) {
    if (Ready()) return;
    m_samples = std::move(interleaved);
    if (m_samples.size() % kChannels != 0) m_samples.pop_back();
    m_frames = m_samples.size() / kChannels;
    // Has to stay last: the release store pairs with the acquire in Ready, so a thread that sees
    // true also sees the samples and frame count.
    m_ready.store(true, std::memory_order_release);
}

void AudioClip::DeliverFile(std::string wavPath, std::size_t frames) {
    if (Ready()) return;
    m_streamFile = std::move(wavPath);
    // The count is taken from the caller as given; the file is not opened here.
    m_frames = frames;
    m_ready.store(true, std::memory_order_release);
}

const std::vector<int16_t>& AudioClip::Samples() const {
    static const std::vector<int16_t> kNothing;
    // The shared empty vector keeps a reader away from m_samples while another thread may be
    // filling it.
    return Ready() ? m_samples : kNothing;
}

const std::string& AudioClip::StreamFile() const {
    static const std::string kNone;
    return Ready() ? m_streamFile : kNone;
}

std::vector<int16_t> AudioClip::LoadSamples() const {
    if (StreamFile().empty()) return Samples();
    // Reads the whole file anew on each call and keeps nothing in the clip.
    const AudioClipPtr read = ReadWav(m_streamFile, m_name);
    return read ? read->Samples() : std::vector<int16_t>{};
}

namespace {
// Round to nearest without a library call, so minutes of music convert in a few milliseconds.
int16_t ToPcm(float v) {
    // Scaling by 32767 keeps both ends in range: -1 becomes -32767.
    float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    // The cast cuts towards zero, so half is added away from zero first: 0.5 gives 16383.5, then
    // 16384.
    return static_cast<int16_t>(s >= 0.0f ? s + 0.5f : s - 0.5f);
}
} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& interleaved) {
    std::vector<int16_t> pcm(interleaved.size());
    for (std::size_t i = 0; i < interleaved.size(); ++i) pcm[i] = ToPcm(interleaved[i]);
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

std::vector<int16_t> AudioClip::InterleavePlanar(const std::vector<float>& left, const std::vector<float>& right) {
    // The shorter channel sets the length: 5 left and 3 right samples give 3 frames.
    std::size_t frames = std::min(left.size(), right.size());
    std::vector<int16_t> pcm(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        pcm[2 * i] = ToPcm(left[i]);
        pcm[2 * i + 1] = ToPcm(right[i]);
    }
    return pcm;
}

std::shared_ptr<const AudioClip> AudioClip::FromPlanar(std::string name, const std::vector<float>& left,
                                                       const std::vector<float>& right) {
    return std::make_shared<const AudioClip>(std::move(name), InterleavePlanar(left, right));
}

} // namespace engine
