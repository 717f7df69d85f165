/*
 * Computes an envelope level for any sample index directly, with no running state, so At can be
 * called in any order. The constructor fixes where the release starts and ends; DecayLevel gives
 * the shape before release.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {
float RaisedCosine(float x) { return 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * x); }
} // namespace

Envelope::Envelope(const EnvelopeParams& params, float totalSeconds, int sampleRate)
    : m_params(params), m_sampleRate(sampleRate) {
    m_params.attack = std::max(m_params.attack, 0.0005f);
    m_params.release = std::max(m_params.release, 0.001f);
    float release = m_params.release;
    // A negative length means release ends with the sound: 1 s in total with 0.25 s of release
    // starts it at 0.75 s.
    float start = m_params.length >= 0.0f ? m_params.length : totalSeconds - release;
    m_releaseStart = std::clamp(start, 0.0f, std::max(0.0f, totalSeconds - release));
    m_end = static_cast<int>(std::ceil((m_releaseStart + release) * static_cast<float>(sampleRate)));
}

float Envelope::DecayLevel(float t) const {
    const EnvelopeParams& p = m_params;
    if (t < p.attack) return RaisedCosine(t / p.attack);
    float after = t - p.attack - p.hold;
    if (after <= 0.0f || p.decay <= 0.0f) return 1.0f;
    return p.sustain + (1.0f - p.sustain) * std::exp(-after / p.decay);
}

float Envelope::At(int n) const {
    if (n < 0 || n >= m_end) return 0.0f;
    float t = static_cast<float>(n) / static_cast<float>(m_sampleRate);
    float level = DecayLevel(t);
    if (t <= m_releaseStart) return level;
    float r = std::min(1.0f, (t - m_releaseStart) / m_params.release);
    // Scales the level still decaying underneath, so release begins without a jump, even during
    // the attack.
    return level * (1.0f - RaisedCosine(r));
}

} // namespace engine::synth
