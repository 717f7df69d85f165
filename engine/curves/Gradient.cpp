/*
 * Evaluates a gradient whose colour and alpha run on separate key lists. SetKeys sorts both, which
 * the binary search in Sample depends on. Evaluate cleans up the time, samples each list through
 * the shared template and joins the results.
 */
#include "engine/curves/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Finds the span around t in keys sorted by time and hands back the two keys and the blend factor.
// Fixed mode takes the key that closes the span.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value empty, Get get) {
    if (keys.empty()) return empty;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The end checks above guarantee a key on either side of t, so stepping back from hi is valid.
    auto hi = std::lower_bound(keys.begin(), keys.end(), t,
                               [](const Key& k, float x) { return k.time < x; });
    const Key& k1 = *hi;
    const Key& k0 = *(hi - 1);
    if (mode == GradientMode::Fixed || k1.time <= k0.time) return get(k1);
    // Between keys at 0.2 and 0.6, time 0.3 gives s = 0.25.
    float s = (t - k0.time) / (k1.time - k0.time);
    return get(k0) + (get(k1) - get(k0)) * s;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stability keeps keys with equal times in the given order, so two at one time form a hard
    // edge with the first ending the ramp before it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, GradientMode m)
    : mode(m) {
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys_ = std::move(colors);
    alphaKeys_ = std::move(alphas);
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::EvaluateColor(float t) const {
    return Sample(colorKeys_, t, mode, Color::white(), [](const GradientColorKey& k) {
        return Color(k.color.r, k.color.g, k.color.b, 1.0f);
    });
}

float Gradient::EvaluateAlpha(float t) const {
    return Sample(alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
}

Color Gradient::Evaluate(float t) const {
    // NaN would slip through the comparisons in Sample, so it is treated as the start.
    if (std::isnan(t)) t = 0.0f;
    t = Mathf::Clamp01(t);
    Color c = EvaluateColor(t);
    c.a = EvaluateAlpha(t);
    return c;
}

} // namespace engine
