#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved)
    : m_name(std::move(name)), m_samples(std::move(interleaved)) {
    // An odd sample count would leave half a frame that no mixer can play.
    if (m_samples.size() % kChannels != 0) m_samples.pop_back();
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& interleaved) {
    std::vector<int16_t> pcm(interleaved.size());
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        float v = std::clamp(interleaved[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

} // namespace engine
