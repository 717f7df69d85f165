// The species' bark pictures: each tiles without a seam round and along a branch, reads as bark
// (mostly light faces, darker furrows), and the authored values are read safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "simulation/BarkTexture.h"

using Verdane::BarkStyle;

namespace {

// Reads just the red channel, taking the pictures as grey.
int Grey(const engine::Texture& t, int x, int y) { return t.GetPixel(x, y).r; }

// The largest step between neighbouring columns (or rows) inside the picture, and across its wrap.
struct Steps {
    int inside = 0, wrap = 0;
};

// Measures across the width. The last column meets the first when the picture repeats, so that
// pair is compared separately from the inner neighbours.
Steps ColumnSteps(const engine::Texture& t) {
    Steps s;
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 1; x < t.width(); ++x) s.inside = std::max(s.inside, std::abs(Grey(t, x, y) - Grey(t, x - 1, y)));
        s.wrap = std::max(s.wrap, std::abs(Grey(t, 0, y) - Grey(t, t.width() - 1, y)));
    }
    return s;
}

// The same measure along the height, where the last row meets the first.
Steps RowSteps(const engine::Texture& t) {
    Steps s;
    for (int x = 0; x < t.width(); ++x) {
        for (int y = 1; y < t.height(); ++y) s.inside = std::max(s.inside, std::abs(Grey(t, x, y) - Grey(t, x, y - 1)));
        s.wrap = std::max(s.wrap, std::abs(Grey(t, x, 0) - Grey(t, x, t.height() - 1)));
    }
    return s;
}

} // namespace

// Builds each pattern with otherwise default settings and judges it by numbers: wrap steps against
// inner steps, overall brightness, dark marks, and being different from the patterns before it.
TEST(BarkTexture, EveryPatternTilesSeamlesslyAndReadsAsBark) {
    std::vector<std::vector<uint8_t>> seen;
    for (const char* pattern : {"furrowed", "plates", "smooth", "papery", "fibrous"}) {
        BarkStyle style;
        style.pattern = pattern;
        const auto tex = Verdane::BarkTexture::Make(style);
        ASSERT_EQ(tex->width(), style.width);
        ASSERT_EQ(tex->height(), style.height);
        EXPECT_EQ(tex->wrap, engine::TextureWrap::Repeat);
        const Steps across = ColumnSteps(*tex), along = RowSteps(*tex);
        // The join may be as rough as the picture already is, plus 2 grey levels. With a largest
        // inner step of 30, a wrap step of 32 passes and 33 fails.
        EXPECT_LE(across.wrap, across.inside + 2) << pattern << ": a seam round the branch";
        EXPECT_LE(along.wrap, along.inside + 2) << pattern << ": a seam along the branch";
        long sum = 0;
        int darkest = 255;
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) {
                sum += Grey(*tex, x, y);
                darkest = std::min(darkest, Grey(*tex, x, y));
            }
        const double mean = static_cast<double>(sum) / (tex->width() * tex->height());
        EXPECT_GT(mean, 150.0) << pattern << ": the species' colours should still show";
        // Rules out a flat picture: with a mean of 180, some pixel must be darker than 140.
        EXPECT_LT(darkest, mean - 40.0) << pattern << ": some furrows, gaps or marks";
        // Compares whole pixel arrays, so it catches only a pattern that yields exactly the same
        // picture as an earlier one.
        EXPECT_TRUE(std::find(seen.begin(), seen.end(), tex->pixels()) == seen.end()) << pattern;
        seen.push_back(tex->pixels());
    }
}

// Out-of-range numbers are brought to the nearest allowed value, ridges 999 to 32 and flareSpread
// -1 to 0, while text where a number belongs leaves the default. Root and flare values are flat
// keys in the JSON but end up in the nested flare settings.
TEST(BarkTexture, AuthoredValuesAreClampedAndWrongKindsIgnored) {
    const nlohmann::json bark = {{"pattern", "plates"}, {"ridges", 999},  {"width", 100},
                                 {"depth", "deep"},     {"roots", 5},     {"flareSpread", -1.0},
                                 {"along", 14.0}};
    const BarkStyle s = BarkStyle::FromJson(bark);
    EXPECT_EQ(s.pattern, "plates");
    EXPECT_EQ(s.ridges, 32);
    EXPECT_EQ(s.width, 128) << "a power of two, so it tiles under mipmaps";
    EXPECT_FLOAT_EQ(s.depth, BarkStyle{}.depth) << "a value of the wrong kind keeps the default";
    EXPECT_EQ(s.flare.roots, 5);
    EXPECT_FLOAT_EQ(s.flare.spread, 0.0f);
    // The picture covers 14 units along a tube whose v runs 4 units per 1.0.
    EXPECT_FLOAT_EQ(s.Tiling(4.0f).y, 4.0f / 14.0f);
    // The repeat around the branch is the authored count and does not depend on the length passed
    // in.
    EXPECT_FLOAT_EQ(s.Tiling(4.0f).x, s.around);
}
