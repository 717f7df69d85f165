// A small feedback-delay-network reverb: four damped delay lines mixed through a Householder
// matrix. It gives effects a sense of place and the music its soft room.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/synth/StereoBuffer.h"

namespace engine::synth {

struct ReverbParams {
    float mix = 0.0f;      // wet level added to the dry signal
    float size = 0.5f;     // 0..1, scales the delay lengths
    float decay = 1.0f;    // seconds to fall by 60 dB
    float damping = 0.4f;  // 0..1, how quickly the tail loses its highs
    float predelay = 0.01f; // seconds
};

class Reverb {
  public:
    Reverb(const ReverbParams& params, int sampleRate);
    // Adds the wet signal to the buffer in place.
    void Process(StereoBuffer& buffer);

  private:
    static constexpr int kLines = 4;
    ReverbParams m_params;
    std::array<std::vector<float>, kLines> m_lines;
    std::array<std::size_t, kLines> m_pos{};
    std::array<float, kLines> m_gain{};
    std::array<float, kLines> m_lowpass{};
    float m_dampCoefficient = 1.0f;
    std::vector<float> m_predelay;
    std::size_t m_predelayPos = 0;
};

} // namespace engine::synth
