/*
 * Works out filter coefficients from a frequency in Hz; the Process methods in the header then
 * apply them sample by sample. Neither setter touches the stored signal state, so a cutoff can
 * move while sound runs through.
 */
#include "engine/audio/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

// Unknown names fall back to lowpass.
FilterType ParseFilterType(const std::string& name) {
    if (name == "highpass") return FilterType::Highpass;
    if (name == "bandpass") return FilterType::Bandpass;
    return FilterType::Lowpass;
}

void Biquad::Set(FilterType type, float frequency, float q, int sampleRate) {
    float nyquist = 0.5f * static_cast<float>(sampleRate);
    // Staying below Nyquist (at most 20947.5 Hz at 44100) keeps sin(w), and so alpha, positive.
    float f = std::clamp(frequency, 10.0f, nyquist * 0.95f);
    float w = 2.0f * static_cast<float>(std::numbers::pi) * f / static_cast<float>(sampleRate);
    float cw = std::cos(w);
    float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
    case FilterType::Lowpass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        break;
    case FilterType::Highpass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        break;
    case FilterType::Bandpass: // constant 0 dB peak gain
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    // Dividing by a0 here spares Process a division per sample.
    float a0 = 1 + alpha;
    m_b0 = b0 / a0, m_b1 = b1 / a0, m_b2 = b2 / a0;
    m_a1 = -2 * cw / a0, m_a2 = (1 - alpha) / a0;
}

void OnePole::SetCutoff(float frequency, int sampleRate) {
    float x = 2.0f * static_cast<float>(std::numbers::pi) * std::max(frequency, 1.0f) / static_cast<float>(sampleRate);
    // 1000 Hz at 44100 gives about 0.133.
    m_a = std::clamp(1.0f - std::exp(-x), 0.0f, 1.0f);
}

} // namespace engine::synth
