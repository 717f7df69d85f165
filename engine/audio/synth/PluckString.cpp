#include "engine/audio/synth/PluckString.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/Biquad.h"

namespace engine::synth {

std::vector<float> RenderPluck(const PluckParams& params, float seconds, int sampleRate, SynthRandom& random) {
    const float sr = static_cast<float>(sampleRate);
    const float freq = std::clamp(params.frequency, 20.0f, sr * 0.25f);
    const float bright = std::clamp(params.brightness, 0.0f, 1.0f);
    const float blend = 0.5f + 0.45f * bright; // weight of the newest sample in the loop filter
    // The loop filter delays by (1 - blend) samples at low frequencies; a linear-interpolation read
    // covers the fraction of the rest.
    const float period = sr / freq - (1.0f - blend);
    const int length = std::max(2, static_cast<int>(period) + 2);
    const float frac = period - std::floor(period);
    const int whole = static_cast<int>(std::floor(period));

    std::vector<float> line(static_cast<std::size_t>(length), 0.0f);
    // The string starts in the triangle shape of a finger pulling it aside, roughened by a little
    // noise as brightness rises; a raw noise burst would sound like a harsh chiff at every note.
    const float pluckAt = 0.18f + 0.1f * static_cast<float>(random.Next01());
    OnePole excite;
    excite.SetCutoff(800.0f + 6000.0f * bright * bright, sampleRate);
    for (int i = 0; i < whole; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(std::max(whole, 1));
        float shape = x < pluckAt ? x / pluckAt : (1.0f - x) / (1.0f - pluckAt);
        float v = 0.8f * shape + 0.35f * bright * random.Bipolar();
        line[static_cast<std::size_t>(i)] = excite.Process(v);
    }
    // Remove the shape's offset so the string does not ring around a DC shift.
    float mean = 0.0f;
    for (int i = 0; i < whole; ++i) mean += line[static_cast<std::size_t>(i)];
    mean /= static_cast<float>(std::max(whole, 1));
    for (int i = 0; i < whole; ++i) line[static_cast<std::size_t>(i)] -= mean;
    // The first reads reach one slot behind the shape and the loop filter's previous sample: both
    // must hold the shape's end, as if it had been circulating already, or the gap comes back
    // once per period as a glitch.
    line[static_cast<std::size_t>(length - 1)] = line[static_cast<std::size_t>(whole - 1)];

    const float loss = std::pow(10.0f, -3.0f / (freq * std::max(params.t60, 0.05f)));
    const int total = static_cast<int>(seconds * sr);
    std::vector<float> out(static_cast<std::size_t>(std::max(total, 0)));
    int write = whole;
    float previous = line[static_cast<std::size_t>(whole - 1)];
    const int attack = std::max(1, static_cast<int>(params.attack * sr));
    for (int n = 0; n < total; ++n) {
        int r0 = write - whole;
        if (r0 < 0) r0 += length;
        int r1 = r0 - 1;
        if (r1 < 0) r1 += length;
        float delayed = line[static_cast<std::size_t>(r0)] * (1.0f - frac) + line[static_cast<std::size_t>(r1)] * frac;
        float filtered = loss * (blend * delayed + (1.0f - blend) * previous);
        previous = delayed;
        line[static_cast<std::size_t>(write)] = filtered;
        if (++write == length) write = 0;
        float env = n < attack ? 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * n / attack) : 1.0f;
        out[static_cast<std::size_t>(n)] = delayed * env;
    }
    // Fade the last 20 ms so a string cut short never ends on a step.
    int fade = std::min(total, static_cast<int>(0.02f * sr));
    for (int i = 0; i < fade; ++i) {
        float x = static_cast<float>(i + 1) / static_cast<float>(fade);
        out[static_cast<std::size_t>(total - fade + i)] *= 0.5f + 0.5f * std::cos(static_cast<float>(std::numbers::pi) * x);
    }
    return out;
}

} // namespace engine::synth
