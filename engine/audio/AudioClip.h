// A decoded sound held in memory: 16-bit interleaved stereo PCM at 44100 Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    AudioClip(std::string name, std::vector<int16_t> interleaved);

    // Converts float stereo in [-1, 1] (interleaved L, R) to 16-bit; values outside are clamped.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, const std::vector<float>& interleaved);
    // The same from separate left and right channels of equal length.
    static std::shared_ptr<const AudioClip> FromPlanar(std::string name, const std::vector<float>& left,
                                                       const std::vector<float>& right);

    const std::string& Name() const { return m_name; }
    const std::vector<int16_t>& Samples() const { return m_samples; }
    std::size_t FrameCount() const { return m_samples.size() / kChannels; }
    double Length() const { return static_cast<double>(FrameCount()) / kSampleRate; }

  private:
    std::string m_name;
    std::vector<int16_t> m_samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
