/*
 * Turns one layer definition into samples and mixes them into a stereo buffer. RenderLayer works
 * out how long the layer may last, then takes one of two paths. Tones, modes, noise and plucks
 * fill a mono buffer that is filtered, shaped by the envelope and added once, while grains and
 * droplets are scattered as many short shapes, each added with its own level and pan. The random
 * parts draw from the caller's single SynthRandom, so the order and number of draws decide the
 * result for a given seed.
 */
#include "engine/audio/synth/LayerRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/synth/PluckString.h"
#include "engine/audio/synth/Wavetable.h"

namespace engine::synth {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A wave name that matches neither string falls back to the sine, so a misspelt name still sounds.
const Wavetable& TableFor(const std::string& wave) {
    if (wave == "triangle") return Wavetable::Triangle();
    if (wave == "warm") return Wavetable::Warm();
    return Wavetable::Sine();
}

void RenderTone(const LayerDef& l, float pitch, float* out, int count, int sr) {
    const Wavetable& table = TableFor(l.wave);
    float f = l.frequency * pitch;
    // With no end frequency the target equals the start, so the glide step below adds nothing.
    const float target = l.frequencyEnd > 0.0f ? l.frequencyEnd * pitch : f;
    // Exponential approach to the glide target, one step per sample.
    const float k = 1.0f - std::exp(-1.0f / (std::max(l.glide, 1e-4f) * static_cast<float>(sr)));
    float phase = 0.0f;
    for (int n = 0; n < count; ++n) {
        out[n] = table.At(phase);
        // Phase is accumulated rather than computed from n, so the waveform stays continuous while
        // f changes.
        phase = AdvancePhase(phase, f / static_cast<float>(sr));
        // With a glide of 0.1 s at 48000 Hz, about 63% of the distance is covered after 4800
        // samples.
        f += (target - f) * k;
    }
}

// Paul Kellet's economical pink filter and a leaky integrator for brown.
class NoiseSource {
  public:
    // Any colour other than pink or brown gives white noise.
    NoiseSource(const std::string& color, SynthRandom& random) : m_random(random) {
        m_kind = color == "pink" ? 1 : (color == "brown" ? 2 : 0);
    }
    float Next() {
        float w = m_random.Bipolar();
        if (m_kind == 1) {
            m_b0 = 0.99765f * m_b0 + w * 0.0990460f;
            m_b1 = 0.96300f * m_b1 + w * 0.2965164f;
            m_b2 = 0.57000f * m_b2 + w * 1.0526913f;
            return (m_b0 + m_b1 + m_b2 + w * 0.1848f) * 0.2f;
        }
        if (m_kind == 2) {
            // The leak keeps the sum bounded: a constant input of 1 would settle at 0.06 / 0.005 =
            // 12 instead of growing without end.
            m_b0 = 0.995f * m_b0 + w * 0.06f;
            return m_b0 * 2.0f;
        }
        return w;
    }

  private:
    SynthRandom& m_random;
    int m_kind = 0;
    float m_b0 = 0, m_b1 = 0, m_b2 = 0;
};

// Slow random level changes, smoothed with cosine steps so the wander itself never clicks.
class Wander {
  public:
    // Samples per random level: a rate of 4 at 48000 Hz gives 12000. The floors keep a zero rate
    // from dividing by zero and the step from becoming 0, which Next divides by.
    Wander(float rate, int sr, SynthRandom& random)
        : m_step(std::max(1, static_cast<int>(static_cast<float>(sr) / std::max(rate, 0.01f)))), m_random(random) {
        m_from = static_cast<float>(m_random.Next01());
        m_to = static_cast<float>(m_random.Next01());
    }
    float Next() {
        // The old target becomes the new start, so neighbouring segments meet at the same level.
        if (m_n == m_step) {
            m_n = 0;
            m_from = m_to;
            m_to = static_cast<float>(m_random.Next01());
        }
        float x = static_cast<float>(m_n++) / static_cast<float>(m_step);
        float s = 0.5f - 0.5f * std::cos(kPi * x);
        return m_from + (m_to - m_from) * s;
    }

  private:
    int m_step;
    int m_n = 0;
    float m_from = 0, m_to = 0;
    SynthRandom& m_random;
};

// Applies its own filter because the cutoff may sweep, which is why RenderLayer leaves noise out
// of its filter pass.
void RenderNoise(const LayerDef& l, float pitch, float* out, int count, int sr, SynthRandom& random) {
    NoiseSource noise(l.color, random);
    Wander wander(l.amRate, sr, random);
    Biquad filter;
    const FilterDef& fd = l.filter;
    const float f0 = fd.frequency * pitch;
    const float f1 = fd.frequencyEnd > 0.0f ? fd.frequencyEnd * pitch : f0;
    for (int n = 0; n < count; ++n) {
        // Sweeps move the filter every 32 samples: smooth to the ear, cheap to compute.
        if (fd.enabled && (n % 32) == 0) {
            float t = count > 1 ? static_cast<float>(n) / static_cast<float>(count - 1) : 0.0f;
            // The sweep is geometric, equal musical intervals in equal times: from 200 to 3200 Hz
            // it passes 800 Hz halfway, not 1700.
            filter.Set(fd.type, f0 * std::pow(f1 / f0, t), fd.q, sr);
        }
        float v = noise.Next();
        if (fd.enabled) v = filter.Process(v);
        // The wander advances only when it has a depth, so switching it on also shifts the random
        // values that later samples receive.
        if (l.amDepth > 0.0f) v *= 1.0f - l.amDepth * wander.Next();
        out[n] = v;
    }
}

// Spreads values evenly by pitch rather than by hertz: a draw of 0.5 between 200 and 800 gives
// 400. The inner max keeps a zero lower bound from being a divisor.
float LogUniform(SynthRandom& random, float lo, float hi) {
    return lo * std::pow(hi / std::max(lo, 1.0f), static_cast<float>(random.Next01()));
}

void RenderGrain(const LayerDef& l, float pitch, int sr, SynthRandom& random, std::vector<float>& grain) {
    int len = std::max(8, static_cast<int>(l.grainLength * random.Range(0.5f, 1.5f) * static_cast<float>(sr)));
    grain.assign(static_cast<std::size_t>(len), 0.0f);
    Biquad bp(FilterType::Bandpass, LogUniform(random, l.frequencyMin, l.frequencyMax) * pitch, l.q, sr);
    for (int n = 0; n < len; ++n) {
        // This window is 0 at the first sample and 1 at the middle, so overlapping grains do not
        // click at their edges.
        float w = 0.5f - 0.5f * std::cos(2.0f * kPi * static_cast<float>(n) / static_cast<float>(len));
        grain[static_cast<std::size_t>(n)] = bp.Process(random.Bipolar()) * w;
    }
}

void RenderDroplet(const LayerDef& l, float pitch, int sr, SynthRandom& random, std::vector<float>& drop) {
    float decay = l.decay * random.Range(0.6f, 1.4f);
    // Six time constants bring the envelope down to about 0.0025 of its peak, so little is cut
    // off. The minimum of 16 also guarantees that drop.back() exists.
    int len = std::max(16, static_cast<int>(6.0f * decay * static_cast<float>(sr)));
    drop.assign(static_cast<std::size_t>(len), 0.0f);
    float f0 = LogUniform(random, l.frequencyMin, l.frequencyMax) * pitch;
    float phase = 0.0f;
    const float attack = 0.001f * static_cast<float>(sr);
    for (int n = 0; n < len; ++n) {
        float t = static_cast<float>(n) / static_cast<float>(sr);
        // A bubble rises in pitch as it shrinks.
        float f = f0 * (1.0f + l.rise * (1.0f - std::exp(-t / decay)));
        float env = std::exp(-t / decay) * (n < attack ? 0.5f - 0.5f * std::cos(kPi * n / attack) : 1.0f);
        drop[static_cast<std::size_t>(n)] = Wavetable::Sine().At(phase) * env;
        phase = AdvancePhase(phase, f / static_cast<float>(sr));
    }
    drop.back() = 0.0f;
}

void RenderEvents(const LayerDef& l, float pitch, const Envelope& env, int count, int sr, SynthRandom& random,
                  StereoBuffer& out) {
    const float seconds = static_cast<float>(count) / static_cast<float>(sr);
    // Rounded to the nearest whole event: 20 per second over 1.5 s gives 30, while 0.2 per second
    // over 2 s gives none.
    const int events = static_cast<int>(std::lround(l.rate * seconds));
    const std::size_t offset = static_cast<std::size_t>(l.start * static_cast<float>(sr));
    std::vector<float> shape;
    for (int e = 0; e < events; ++e) {
        int at = random.RangeInt(0, std::max(count, 1));
        // The envelope is read once, at the event's start, and scales the whole shape. It thins
        // the cloud over time but does not cut a shape that is still ringing.
        float level = env.At(at) * random.Range(0.4f, 1.0f);
        if (l.kind == LayerKind::Grains)
            RenderGrain(l, pitch, sr, random, shape);
        else
            RenderDroplet(l, pitch, sr, random, shape);
        float pan = std::clamp(l.pan + random.Range(-l.spread, l.spread), -1.0f, 1.0f);
        out.AddMono(shape.data(), shape.size(), offset + static_cast<std::size_t>(at), l.gain * level, pan);
    }
}

} // namespace

// Adds to what is already in out, so the caller must pass a zeroed buffer of at least count
// samples.
void RenderModes(const std::vector<Mode>& modes, float frequency, float* out, int count, int sr) {
    for (const Mode& m : modes) {
        float f = frequency * m.ratio;
        if (f >= 0.45f * static_cast<float>(sr)) continue; // above Nyquist it would fold back as noise
        float amp = m.amp;
        const float fall = std::exp(-1.0f / (std::max(m.decay, 1e-4f) * static_cast<float>(sr)));
        // After nine time constants a mode is near 0.0001 of its start level, so the rest of the
        // buffer is skipped.
        const int span = std::min(count, static_cast<int>(9.0f * m.decay * static_cast<float>(sr)) + 1);
        float phase = 0.0f;
        const float inc = f / static_cast<float>(sr);
        for (int n = 0; n < span; ++n) {
            out[n] += amp * Wavetable::Sine().At(phase);
            phase = AdvancePhase(phase, inc);
            amp *= fall;
        }
    }
}

void RenderLayer(const LayerDef& l, float pitch, float soundSeconds, int sr, SynthRandom& random, StereoBuffer& out) {
    float available = soundSeconds - l.start;
    if (available <= 0.0f) return;
    // For a 2 s sound and a start of 0.5, 1.5 s are available. A length of 0.4 with a release of
    // 0.1 then shortens the span to 0.5 s.
    float span = l.env.length >= 0.0f ? std::min(available, l.env.length + l.env.release) : available;
    Envelope env(l.env, span, sr);
    const int count = env.LengthSamples();
    if (count <= 0) return;
    // Events leave here because they use the envelope per event and build their own filtering and
    // pan, so the shared pass below does not apply.
    if (l.kind == LayerKind::Grains || l.kind == LayerKind::Droplets) {
        RenderEvents(l, pitch, env, count, sr, random, out);
        return;
    }
    std::vector<float> mono(static_cast<std::size_t>(count), 0.0f);
    switch (l.kind) {
    case LayerKind::Tone:
        RenderTone(l, pitch, mono.data(), count, sr);
        break;
    case LayerKind::Modal:
        RenderModes(l.modes, l.frequency * pitch, mono.data(), count, sr);
        break;
    case LayerKind::Noise:
        RenderNoise(l, pitch, mono.data(), count, sr, random);
        break;
    case LayerKind::Pluck:
        mono = RenderPluck({l.frequency * pitch, l.t60, l.brightness, l.env.attack}, span, sr, random);
        // The string's buffer replaced mono and may differ in length. Resizing to count keeps the
        // envelope loop in bounds.
        mono.resize(static_cast<std::size_t>(count), 0.0f);
        break;
    default:
        break;
    }
    if (l.filter.enabled && l.kind != LayerKind::Noise) {
        Biquad filter(l.filter.type, l.filter.frequency * pitch, l.filter.q, sr);
        for (float& v : mono) v = filter.Process(v);
    }
    // The envelope comes after the filter, so the filter's ringing is faded out with the rest.
    for (int n = 0; n < count; ++n) mono[static_cast<std::size_t>(n)] *= env.At(n);
    out.AddMono(mono.data(), mono.size(), static_cast<std::size_t>(l.start * static_cast<float>(sr)), l.gain, l.pan);
}

} // namespace engine::synth
