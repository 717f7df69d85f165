// Second-order filter (the usual audio-cookbook forms), for shaping noise and taming tones.
#pragma once

#include <string>

namespace engine::synth {

enum class FilterType { Lowpass, Highpass, Bandpass };

FilterType ParseFilterType(const std::string& name);

class Biquad {
  public:
    Biquad() = default;
    Biquad(FilterType type, float frequency, float q, int sampleRate) { Set(type, frequency, q, sampleRate); }

    // Safe to call per sample for sweeps; keeps the filter state.
    void Set(FilterType type, float frequency, float q, int sampleRate);
    float Process(float x) {
        float y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

  private:
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_z1 = 0, m_z2 = 0;
};

// One-pole lowpass: the cheap smoother used inside delay loops and on pads.
class OnePole {
  public:
    void SetCutoff(float frequency, int sampleRate);
    void SetCoefficient(float a) { m_a = a; }
    float Process(float x) {
        m_y += m_a * (x - m_y);
        return m_y;
    }

  private:
    float m_a = 1.0f;
    float m_y = 0.0f;
};

} // namespace engine::synth
