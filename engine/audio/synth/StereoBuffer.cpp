#include "engine/audio/synth/StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace engine::synth {

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
float GainToDb(float gain) { return gain > 0.0f ? 20.0f * std::log10(gain) : -200.0f; }

void StereoBuffer::Resize(std::size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
}

void StereoBuffer::AddMono(const float* mono, std::size_t count, std::size_t offset, float gain, float pan) {
    if (offset >= Frames()) return;
    std::size_t n = std::min(count, Frames() - offset);
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * static_cast<float>(std::numbers::pi);
    // Equal power, normalised so a centred sound keeps its level in each channel.
    float gl = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
    float gr = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
    float* l = left.data() + offset;
    float* r = right.data() + offset;
    for (std::size_t i = 0; i < n; ++i) {
        l[i] += mono[i] * gl;
        r[i] += mono[i] * gr;
    }
}

float StereoBuffer::Peak() const {
    float peak = 0.0f;
    for (float v : left) peak = std::max(peak, std::fabs(v));
    for (float v : right) peak = std::max(peak, std::fabs(v));
    return peak;
}

namespace {
// Sum of squares with eight independent float lanes per block: the compiler may vectorise it,
// and the blocks keep float rounding from building up over minutes of music.
double SumOfSquares(const std::vector<float>& v) {
    double total = 0.0;
    constexpr std::size_t kBlock = 4096;
    for (std::size_t start = 0; start < v.size(); start += kBlock) {
        std::size_t end = std::min(v.size(), start + kBlock);
        float lanes[8] = {};
        std::size_t i = start;
        for (; i + 8 <= end; i += 8)
            for (int k = 0; k < 8; ++k) lanes[k] += v[i + k] * v[i + k];
        for (; i < end; ++i) lanes[0] += v[i] * v[i];
        for (float lane : lanes) total += lane;
    }
    return total;
}
} // namespace

float StereoBuffer::Rms() const {
    if (left.empty()) return 0.0f;
    double sum = SumOfSquares(left) + SumOfSquares(right);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(2 * left.size())));
}

void StereoBuffer::Scale(float gain) {
    for (float& v : left) v *= gain;
    for (float& v : right) v *= gain;
}

void StereoBuffer::FadeIn(float seconds, int sampleRate) {
    std::size_t n = std::min(Frames(), static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < n; ++i) {
        float g = 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * static_cast<float>(i) / static_cast<float>(n));
        left[i] *= g;
        right[i] *= g;
    }
}

void StereoBuffer::FadeOut(float seconds, int sampleRate) {
    std::size_t n = std::min(Frames(), static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    std::size_t start = Frames() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Reaches exactly zero on the last frame.
        float x = static_cast<float>(i + 1) / static_cast<float>(n);
        float g = 0.5f + 0.5f * std::cos(static_cast<float>(std::numbers::pi) * x);
        left[start + i] *= g;
        right[start + i] *= g;
    }
}

void StereoBuffer::TrimTail(float thresholdDb, float minSeconds, int sampleRate) {
    float limit = Peak() * DbToGain(thresholdDb);
    std::size_t last = Frames();
    while (last > 0 && std::fabs(left[last - 1]) < limit && std::fabs(right[last - 1]) < limit) --last;
    std::size_t fade = static_cast<std::size_t>(0.01f * static_cast<float>(sampleRate));
    std::size_t keep = std::max(last + fade, static_cast<std::size_t>(minSeconds * static_cast<float>(sampleRate)));
    if (keep < Frames()) Resize(keep);
}

void StereoBuffer::FoldLoop(float crossfadeSeconds, int sampleRate) {
    std::size_t x = static_cast<std::size_t>(crossfadeSeconds * static_cast<float>(sampleRate));
    if (x == 0 || 2 * x >= Frames()) return;
    std::size_t body = Frames() - x;
    for (std::size_t i = 0; i < x; ++i) {
        // Equal-power crossfade: the two halves are uncorrelated noise-like textures.
        float t = static_cast<float>(i) / static_cast<float>(x) * 0.5f * static_cast<float>(std::numbers::pi);
        float in = std::sin(t), out = std::cos(t);
        left[i] = left[i] * in + left[body + i] * out;
        right[i] = right[i] * in + right[body + i] * out;
    }
    Resize(body);
}

void StereoBuffer::Limit(float ceiling, float lookaheadSeconds, float releaseSeconds, int sampleRate) {
    const std::size_t n = Frames();
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(lookaheadSeconds * static_cast<float>(sampleRate)));
    // Gain each sample needs, behind `window` samples of silence so the start is handled like the rest.
    std::vector<float> need(n + window, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float a = std::max(std::fabs(left[i]), std::fabs(right[i]));
        if (a > ceiling) need[window + i] = ceiling / a;
    }
    // ahead[j]: the least gain needed over need[j .. j + window - 1] (sliding-window minimum).
    std::vector<float> ahead(need.size());
    std::deque<std::size_t> mins;
    for (std::size_t j = need.size(); j-- > 0;) {
        while (!mins.empty() && need[mins.back()] >= need[j]) mins.pop_back();
        mins.push_back(j);
        while (mins.front() >= j + window) mins.pop_front();
        ahead[j] = need[mins.front()];
    }
    // The mean of the `window` minima whose spans all cover the current sample is smooth and still
    // at or below what that sample needs; recovery after a peak is slower still.
    const float recover = 1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(sampleRate)));
    double sum = 0.0;
    for (std::size_t j = 1; j < window; ++j) sum += ahead[j];
    float gain = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        sum += ahead[i + window];
        float smooth = static_cast<float>(sum / static_cast<double>(window));
        sum -= ahead[i + 1];
        gain = std::min(smooth, gain + (1.0f - gain) * recover);
        left[i] *= gain;
        right[i] *= gain;
    }
}

std::vector<float> StereoBuffer::Interleaved() const {
    std::vector<float> out(2 * Frames());
    for (std::size_t i = 0; i < Frames(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

} // namespace engine::synth
