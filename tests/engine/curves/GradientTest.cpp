/*
 * Checks how a gradient turns a time into a colour, in blended and in fixed mode. Colour keys and
 * alpha keys are two separate lists with their own times, looked up independently and joined in
 * the result. Most checks share one gradient whose keys are given out of order, so they also rely
 * on the constructor sorting them.
 */
#include <gtest/gtest.h>

#include "engine/curves/Gradient.h"

using engine::Color;
using engine::Gradient;
using engine::GradientMode;

namespace {

void ExpectColor(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << where;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << where;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << where;
}

// Red at 0.2, blue at 0.6 (given out of order); alpha 0 at 0, 1 at 0.5.
Gradient RedToBlue(GradientMode mode) {
    // Keys are written value first, then time. Red carries an alpha of 0.3 that appears in none of
    // the expected colours: alpha comes from the alpha keys alone.
    return Gradient({{Color::blue(), 0.6f}, {Color(1, 0, 0, 0.3f), 0.2f}}, {{0.0f, 0.0f}, {1.0f, 0.5f}}, mode);
}

} // namespace

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g = RedToBlue(GradientMode::Blend);
    ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 0}, "before first key");
    // Colour is (0.4 - 0.2) / (0.6 - 0.2) = 0.5 of the way to blue, while alpha is 0.4 / 0.5 = 0.8
    // of the way through its own span.
    ExpectColor(g.Evaluate(0.4f), {0.5f, 0, 0.5f, 0.8f}, "middle");
    ExpectColor(g.Evaluate(0.5f), {0.25f, 0, 0.75f, 1.0f}, "alpha key");
    ExpectColor(g.Evaluate(0.9f), {0, 0, 1, 1}, "after last key");
    ExpectColor(g.Evaluate(-5.0f), g.Evaluate(0.0f), "clamped low");
    ExpectColor(g.Evaluate(5.0f), g.Evaluate(1.0f), "clamped high");
}

TEST(Gradient, FixedTakesTheKeyClosingTheSpan) {
    Gradient g = RedToBlue(GradientMode::Fixed);
    ExpectColor(g.Evaluate(0.1f), {1, 0, 0, 1}, "before first colour key, inside the alpha span");
    // A time exactly on a key takes that key; only past it, at 0.21, does the next one apply.
    ExpectColor(g.Evaluate(0.2f), {1, 0, 0, 1}, "on the first key");
    ExpectColor(g.Evaluate(0.21f), {0, 0, 1, 1}, "just after");
    ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 0}, "at the first alpha key");
}

TEST(Gradient, EmptyKeysReadWhite) {
    ExpectColor(Gradient().Evaluate(0.3f), Color::white(), "no keys");
    Gradient onlyAlpha({}, {{0.5f, 0.0f}});
    // Missing colour keys read white, and the single alpha key holds at every time.
    ExpectColor(onlyAlpha.Evaluate(0.7f), {1, 1, 1, 0.5f}, "alpha only");
}
