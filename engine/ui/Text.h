// A block of text drawn from the glyph atlas: rich-text tags, nine alignments, word wrapping.
// Glyphs are rasterised at the element's real pixel size, so text stays crisp at any scale.
// The laid-out glyphs are kept until the text, style or rectangle size changes.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font = "Regular"; // a UIResources font name; <b> uses "Bold" unless this is another face
    float fontSize = 24.0f;        // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    // Caret drawn before the visible character at this index (-1: none); set by input fields.
    int caretIndex = -1;
    Color caretColor = Color::black();

    void Populate(GraphicContext& ctx) override;

    struct PlacedGlyph {
        UIRect rect; // relative to the element's bottom-left corner, pixels
        float u0, v0, u1, v1;
        int textureId;
        bool hasColor;
        Color color;
    };
    // Lays out now (needs a laid-out rect) and returns the glyphs; for measuring and tests.
    const std::vector<PlacedGlyph>& LayoutGlyphs(UIResources& res);
    // Width and height the text needs unwrapped, in canvas units.
    Vector2 PreferredSize(UIResources& res);
    int lineCount() const { return lineCount_; }

private:
    struct Key {
        std::string text, font;
        float fontSize, lineSpacing, width, height, scale;
        TextAnchor alignment;
        bool wrap, richText;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey() const;
    void Relayout(UIResources& res, const Key& k);

    Key cached_{};
    bool valid_ = false;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<Vector2> caretStops_; // pen position before each visible char, and after the last
    std::vector<float> caretHeights_;
    std::vector<float> caretBase_;
    int lineCount_ = 0;
};

} // namespace engine
