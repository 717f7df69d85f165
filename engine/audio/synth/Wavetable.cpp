/*
 * Builds one waveform cycle by summing sine harmonics and scaling the result to a peak of 1, and
 * offers three shared tables.
 */
#include "engine/audio/synth/Wavetable.h"

#include <cmath>
#include <numbers>

namespace engine::synth {

Wavetable::Wavetable(const std::vector<float>& harmonics) {
    float peak = 0.0f;
    // Runs to kSize inclusive, because At reads entry i + 1 and i can be 4095.
    for (int i = 0; i <= kSize; ++i) {
        double x = 2.0 * std::numbers::pi * static_cast<double>(i) / kSize;
        double v = 0.0;
        for (std::size_t k = 0; k < harmonics.size(); ++k) v += harmonics[k] * std::sin(x * static_cast<double>(k + 1));
        m_table[i] = static_cast<float>(v);
        peak = std::max(peak, std::fabs(m_table[i]));
    }
    // Every table peaks at 1 so gains mean the same whatever the waveform.
    if (peak > 0.0f)
        for (float& v : m_table) v /= peak;
}

// The static table is built on the first call and shared by later ones.
const Wavetable& Wavetable::Sine() {
    static const Wavetable table({1.0f});
    return table;
}

const Wavetable& Wavetable::Triangle() {
    // Odd harmonics fall as 1/k² with alternating signs, the triangle series cut after the
    // seventh.
    static const Wavetable table({1.0f, 0.0f, -1.0f / 9.0f, 0.0f, 1.0f / 25.0f, 0.0f, -1.0f / 49.0f});
    return table;
}

const Wavetable& Wavetable::Warm() {
    static const Wavetable table({1.0f, 0.28f, 0.12f, 0.04f});
    return table;
}

} // namespace engine::synth
