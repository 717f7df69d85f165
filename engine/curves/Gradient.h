// Colour gradients over 0..1: colour keys and alpha keys blended independently.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha is ignored; alpha comes from the alpha keys
    float time = 0.0f;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
};

/// Blend interpolates linearly between neighbouring keys; Fixed jumps: a span takes the colour of
/// the key that ends it, so each key's colour reaches back to the previous key.
enum class GradientMode { Blend, Fixed };

/// With no colour keys the colour is white, with no alpha keys alpha is 1. Times outside 0..1 are
/// clamped; beyond the first or last key the end key holds.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float t) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

    bool operator==(const Gradient&) const = default;

private:
    Color EvaluateColor(float t) const;
    float EvaluateAlpha(float t) const;

    std::vector<GradientColorKey> colorKeys_;  // sorted by time
    std::vector<GradientAlphaKey> alphaKeys_;  // sorted by time
};

} // namespace engine
