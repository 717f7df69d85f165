// Colours: four floats (linear 0..1 working values) and four bytes.
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

struct Color32;

// Components are not clamped, so sums and products may leave 0..1; Color32::FromColor clamps when
// converting to bytes.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float ar, float ag, float ab, float aa = 1.0f) : r(ar), g(ag), b(ab), a(aa) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    // Alpha is treated like the other channels in these operators: white() + white() has alpha 2,
    // and scaling by 0.5 halves the opacity as well.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares floats exactly, so colours that differ by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates: from black to white, t = 2 gives 2 in r, g and b.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    // "#RRGGBB" or "#RRGGBBAA"; false on malformed text.
    static bool FromHex(const char* text, Color& out);
    // Hue is a fraction of a full turn, not degrees. Greys have no hue and report 0, and black
    // also reports saturation 0.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr bool operator==(const Color32&) const = default;

    static Color32 FromColor(Color c) {
        // Clamping comes first because casting a float outside the byte range is undefined. For
        // example, 0.5 becomes 127.5 and rounds to 128.
        auto q = [](float v) { return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(v) * 255.0f)); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    // Dividing by 255 mirrors FromColor, so bytes survive the trip to floats and back.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace engine
