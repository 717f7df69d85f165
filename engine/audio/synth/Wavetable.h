// One cycle of a waveform sampled into a table and read with linear interpolation: far cheaper than
// calling sin() per sample, which matters when minutes of music are generated at start-up.
#pragma once

#include <array>
#include <vector>

namespace engine::synth {

class Wavetable {
  public:
    static constexpr int kSize = 4096;

    // Harmonic amplitudes: element k is the amplitude of harmonic k + 1 (sine phase).
    explicit Wavetable(const std::vector<float>& harmonics);

    static const Wavetable& Sine();
    static const Wavetable& Triangle(); // a few odd harmonics only, so it stays soft and alias-free
    static const Wavetable& Warm();     // sine with gentle 2nd and 3rd harmonics, for pads

    // phase in cycles, [0, 1)
    float At(float phase) const {
        float p = phase * kSize;
        int i = static_cast<int>(p);
        float f = p - static_cast<float>(i);
        return m_table[i] + (m_table[i + 1] - m_table[i]) * f;
    }

  private:
    std::array<float, kSize + 1> m_table{};
};

// Phase accumulator kept in [0, 1).
inline float AdvancePhase(float phase, float increment) {
    phase += increment;
    if (phase >= 1.0f) phase -= static_cast<float>(static_cast<int>(phase));
    return phase;
}

} // namespace engine::synth
