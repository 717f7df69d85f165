/*
 * Reads the text once from left to right, keeping the open tags in a small style state and giving
 * each remaining character the style in force at that point. ApplyTag changes the state and its
 * result decides whether the tag disappears or stays as text. Colours and sizes are stacks, so
 * closing a tag brings back the enclosing value.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

#include "engine/ui/Utf8.h"

namespace engine {

bool ParseColorName(const std::string& t, Color& out) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {{"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
                                  {"green", {0, 0.5f, 0, 1}},  {"blue", Color::blue()},   {"yellow", Color::yellow()},
                                  {"grey", Color::grey()},     {"gray", Color::grey()},   {"orange", {1, 0.65f, 0, 1}},
                                  {"lime", Color::green()},    {"cyan", {0, 1, 1, 1}},    {"magenta", {1, 0, 1, 1}},
                                  {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}};
    if (!t.empty() && t[0] == '#') return Color::FromHex(t.c_str(), out);
    for (const Named& n : names)
        if (t == n.name) return out = n.c, true;
    return false;
}

namespace {
struct Styles {
    std::vector<Color> colors;
    std::vector<float> sizes;
    // A depth rather than a flag, so in nested <b> tags the inner </b> does not end the outer one.
    int bold = 0;
};

// Applies the tag between '<' and '>' (exclusive); false when it is not one we know.
bool ApplyTag(const std::string& tag, Styles& st) {
    if (tag == "b") return ++st.bold, true;
    // A closing tag with nothing open is still accepted, so it vanishes from the text without
    // changing the style.
    if (tag == "/b") return st.bold > 0 ? (--st.bold, true) : true;
    if (tag == "i" || tag == "/i") return true;
    if (tag == "/color") return (st.colors.empty() ? void() : st.colors.pop_back()), true;
    if (tag == "/size") return (st.sizes.empty() ? void() : st.sizes.pop_back()), true;
    if (tag.rfind("color=", 0) == 0) {
        std::string v = tag.substr(6);
        // Quotes are optional: "red" in quotes loses its first and last characters and becomes
        // red.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
        Color c;
        if (!ParseColorName(v, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        char* end = nullptr;
        std::string v = tag.substr(5);
        float s = std::strtof(v.c_str(), &end);
        // Refused before anything is pushed, so text without a leading number, or a size of zero
        // or less, leaves the styles untouched.
        if (end == v.c_str() || s <= 0) return false;
        st.sizes.push_back(s);
        return true;
    }
    return false;
}
} // namespace

std::vector<StyledChar> ParseRichText(const std::u32string& text, float baseSize, bool bold, bool richText) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    Styles st;
    for (size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == U'<') {
            size_t close = text.find(U'>', i);
            // When the tag is refused just the '<' is kept and the scan goes on behind it. In "a <
            // <b>x" the first '<' pairs with the only '>' and fails as " <b", yet the real <b> is
            // still found and x is bold.
            if (close != std::u32string::npos && ApplyTag(utf8::Encode(text.substr(i + 1, close - i - 1)), st)) {
                i = close;
                continue;
            }
        }
        StyledChar c{text[i], std::nullopt, st.sizes.empty() ? baseSize : st.sizes.back(), bold || st.bold > 0};
        if (!st.colors.empty()) c.color = st.colors.back();
        out.push_back(c);
    }
    return out;
}

} // namespace engine
