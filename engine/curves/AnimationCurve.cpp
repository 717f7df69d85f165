/*
 * Stores keys sorted by time and evaluates the curve between and beyond them. Every insertion goes
 * through AddKey, which keeps times finite and unique, and the lookups rely on that. Evaluate
 * settles the empty, single-key and NaN cases, WrapTime then brings the time into the key range,
 * and EvaluateInside picks the segment.
 */
#include "engine/curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
bool TimeLess(const Keyframe& k, float t) { return k.time < t; }
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // Input may be unsorted; of keys sharing a time, the first is kept and the rest are dropped.
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v)});
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time, TimeLess);
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= static_cast<int>(keys_.size())) return -1;
    Keyframe old = keys_[index];
    keys_.erase(keys_.begin() + index);
    int at = AddKey(key);
    // The old key was removed first so the new one may reuse its time. On refusal its place is
    // still free, so putting it back succeeds.
    if (at < 0) AddKey(old);
    return at;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= static_cast<int>(keys_.size())) return;
    keys_.erase(keys_.begin() + index);
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float t) {
    // Checked before the arithmetic, where an infinite tangent would spoil the polynomial.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k0.value;
    float s = (t - k0.time) / dt;
    // Tangents are per unit of time while s runs from 0 to 1, hence the scaling by dt. Flat
    // tangents from 0 to 1 give a = -2, b = 3, and 0.15625 at s = 0.25.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    float a = 2.0f * k0.value + m0 - 2.0f * k1.value + m1;
    float b = -3.0f * k0.value - 2.0f * m0 + 3.0f * k1.value - m1;
    return ((a * s + b) * s + m0) * s + k0.value;
}

float AnimationCurve::WrapTime(float t) const {
    float first = firstTime(), last = lastTime();
    float len = last - first;
    bool before = t < first;
    if (!before && t <= last) return t;
    WrapMode mode = before ? preWrapMode : postWrapMode;
    // Infinite times cannot be wrapped, so they take the nearer end. With keys from 0 to 2, time
    // 2.5 becomes 0.5 in Loop and 1.5 in PingPong.
    if (mode == WrapMode::Clamp || len <= 0.0f || !std::isfinite(t)) return before ? first : last;
    if (mode == WrapMode::Loop) return first + Mathf::Repeat(t - first, len);
    return first + Mathf::PingPong(t - first, len);
}

float AnimationCurve::EvaluateInside(float t) const {
    auto hi = std::lower_bound(keys_.begin(), keys_.end(), t, TimeLess);
    if (hi == keys_.begin()) return keys_.front().value;
    if (hi == keys_.end()) return keys_.back().value;
    // An exact hit returns the key's own value; otherwise a step segment would still give the
    // previous key's value here.
    if (hi->time == t) return hi->value;
    return EvaluateSegment(*(hi - 1), *hi, t);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    if (std::isnan(t)) return keys_.front().value;
    return EvaluateInside(WrapTime(t));
}

} // namespace engine
