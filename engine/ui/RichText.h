// Splits text with <color=...>, <size=...> and <b> tags into styled characters. A tag that is
// not understood, or not closed with '>', stays in the text as written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct StyledChar {
    char32_t cp;
    std::optional<Color> color;
    float size;
    bool bold;
};

// Colour names accepted besides "#RRGGBB" and "#RRGGBBAA".
bool ParseColorName(const std::string& text, Color& out);
std::vector<StyledChar> ParseRichText(const std::u32string& text, float baseSize, bool bold, bool richText);

} // namespace engine
