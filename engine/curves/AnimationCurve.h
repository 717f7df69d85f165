// Keyed float curves: cubic Hermite segments between keys, wrap modes outside them.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// One key of a curve. An infinite tangent turns the segment it touches into a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

/// How a curve continues before its first key or after its last one.
enum class WrapMode { Clamp, Loop, PingPong };

/// Keys are kept sorted by time; no two keys share a time. With no keys the curve is 0, with one
/// key it is that key's value everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line through (t0, v0) and (t1, v1): both tangents are the slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Smooth start and stop between the two points (flat tangents: 3s² − 2s³).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Holds v from t0 to t1 (and, clamped, everywhere).
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;

    /// Inserts the key in time order; returns its index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    /// A key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    /// Replaces key `index` (re-sorting); returns the new index, or -1 when out of range or the time
    /// collides with another key.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Number of keys.
    size_t length() const { return keys_.size(); }
    float firstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    float duration() const { return lastTime() - firstTime(); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    bool operator==(const AnimationCurve&) const = default;

private:
    float WrapTime(float t) const;
    float EvaluateInside(float t) const;

    std::vector<Keyframe> keys_;
};

/// The Hermite segment between two keys at time t (t0 <= t <= t1).
float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float t);

} // namespace engine
