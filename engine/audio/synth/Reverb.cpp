/*
 * Adds a decaying room tail to a stereo buffer by sending its mono sum through a predelay into
 * four damped feedback lines. The constructor fixes line lengths and gains for one sample rate,
 * and Process then works frame by frame. Line contents persist between calls, so a tail carries
 * into the next buffer, but the buffer itself is not lengthened.
 */
#include "engine/audio/synth/Reverb.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
// Mutually prime lengths (samples at 44.1 kHz) so the echoes do not pile up on one period.
constexpr std::array<int, 4> kBaseLengths = {1433, 1601, 1867, 2053};
} // namespace

Reverb::Reverb(const ReverbParams& params, int sampleRate) : m_params(params) {
    float scale = 0.5f + 2.0f * std::clamp(params.size, 0.0f, 1.0f);
    float rate = static_cast<float>(sampleRate) / 44100.0f;
    float decay = std::max(params.decay, 0.05f);
    for (int i = 0; i < kLines; ++i) {
        // At size 0.5 and 44.1 kHz the scale is 1.5, so the first line gets 2149 samples, about 49
        // ms.
        std::size_t len = std::max<std::size_t>(16, static_cast<std::size_t>(kBaseLengths[i] * scale * rate));
        m_lines[i].assign(len, 0.0f);
        // Per-pass gain that makes this line fall by 60 dB in `decay` seconds.
        m_gain[i] = std::pow(10.0f, -3.0f * static_cast<float>(len) / (static_cast<float>(sampleRate) * decay));
    }
    m_dampCoefficient = 1.0f - 0.85f * std::clamp(params.damping, 0.0f, 1.0f);
    std::size_t pre = std::max<std::size_t>(1, static_cast<std::size_t>(params.predelay * static_cast<float>(sampleRate)));
    m_predelay.assign(pre, 0.0f);
}

void Reverb::Process(StereoBuffer& buffer) {
    if (m_params.mix <= 0.0f) return;
    const float wet = m_params.mix * 0.5f;
    for (std::size_t n = 0; n < buffer.Frames(); ++n) {
        // Reading the slot before overwriting it delays the input by the whole predelay length.
        float in = m_predelay[m_predelayPos];
        m_predelay[m_predelayPos] = 0.5f * (buffer.left[n] + buffer.right[n]);
        if (++m_predelayPos == m_predelay.size()) m_predelayPos = 0;

        std::array<float, kLines> s;
        float sum = 0.0f;
        for (int i = 0; i < kLines; ++i) {
            float y = m_lines[i][m_pos[i]];
            m_lowpass[i] += m_dampCoefficient * (y - m_lowpass[i]);
            s[i] = m_lowpass[i];
            sum += s[i];
        }
        // The reflection keeps energy: s = (1, 0, 0, 0) gives h = 0.5 and outputs (0.5, -0.5,
        // -0.5, -0.5), whose squares still sum to 1, so the decay comes from m_gain and the
        // lowpass.
        float h = 0.5f * sum; // Householder reflection, 2/N with N = 4
        for (int i = 0; i < kLines; ++i) {
            m_lines[i][m_pos[i]] = m_gain[i] * (s[i] - h) + in;
            if (++m_pos[i] == m_lines[i].size()) m_pos[i] = 0;
        }
        buffer.left[n] += wet * (s[0] - s[2] + 0.5f * s[1]);
        buffer.right[n] += wet * (s[1] - s[3] + 0.5f * s[2]);
    }
}

} // namespace engine::synth
