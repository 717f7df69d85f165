// A number kept in [0, 1]; arithmetic with plain numbers gives plain floats.
#pragma once

#include <cstddef>
#include <functional>

namespace TarnwickCore {

class float01 {
public:
    float01() = default;
    /// Implicit on purpose: a float is accepted wherever a float01 is expected, clamped.
    float01(float a_value) : _value(Clamp(a_value)) {}
    /// Where current lies between low and high, clamped.
    float01(float a_low, float a_high, float a_current) : _value(Clamp((a_current - a_low) / (a_high - a_low))) {}

    float Value() const { return _value; }
    void SetValue(float a_value) { _value = Clamp(a_value); }

    /// False for none, otherwise the stored values compared.
    bool Equals(const float01* a_other) const { return a_other && a_other->_value == _value; }
    std::size_t GetHashCode() const { return std::hash<float>{}(_value); }

    /// Below 0 (and NaN) gives 0, otherwise the smaller of the value and 1.
    static float Clamp(float a_value);

private:
    float _value = 0.0f;
};

inline float operator*(const float01& a, int b) { return a.Value() * static_cast<float>(b); }
inline float operator*(const float01& a, float b) { return a.Value() * b; }
inline float operator*(float a, const float01& b) { return a * b.Value(); }
inline float operator-(const float01& a, float b) { return a.Value() - b; }
inline float operator-(float a, const float01& b) { return a - b.Value(); }
inline float operator+(const float01& a, float b) { return a.Value() + b; }
inline float operator+(float a, const float01& b) { return a + b.Value(); }

inline bool operator==(const float01& a, float b) { return a.Value() == b; }
inline bool operator!=(const float01& a, float b) { return a.Value() != b; }
inline bool operator==(const float01& a, const float01& b) { return a.Value() == b.Value(); }
inline bool operator!=(const float01& a, const float01& b) { return a.Value() != b.Value(); }

} // namespace TarnwickCore

template <>
struct std::hash<TarnwickCore::float01> {
    std::size_t operator()(const TarnwickCore::float01& v) const noexcept { return v.GetHashCode(); }
};
