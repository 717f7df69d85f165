/*
 * Lays text out as glyph rectangles relative to the lower-left corner of its element, then draws
 * them at the element's place on screen. Relayout parses the tags, measures each character, breaks
 * lines and places glyphs together with caret stops. LayoutGlyphs repeats that work only when the
 * key changes or the cache is marked stale. Populate calls it before reading the glyphs or stops,
 * and adds position and colour at draw time.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// A character with its font, pixel size and advance settled, so line breaking needs no font
// lookups.
struct Placed {
    StyledChar sc;
    Font* font;
    int px;
    float advance;
    float x = 0;
};

struct Line {
    std::vector<Placed> chars;
    float width = 0, ascender = 0, height = 0, descender = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float WidthOf(const std::vector<Placed>& v, size_t from, size_t to) {
    float w = 0;
    for (size_t i = from; i < to; ++i) w += v[i].advance;
    return w;
}

// Breaks styled characters into lines; words move whole to the next line when they do not fit.
std::vector<Line> BreakLines(const std::vector<Placed>& chars, float maxWidth, bool wrap) {
    // Starts with one line, so empty text still has a height and a caret stop.
    std::vector<Line> lines(1);
    size_t i = 0;
    while (i < chars.size()) {
        if (chars[i].sc.cp == U'\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        // Takes a whole run of blanks or of non-blanks, so a word is measured before it is placed.
        size_t end = i;
        bool space = IsSpace(chars[i].sc.cp);
        while (end < chars.size() && chars[end].sc.cp != U'\n' && IsSpace(chars[end].sc.cp) == space) ++end;
        float w = WidthOf(chars, i, end);
        Line* line = &lines.back();
        // With a width of 50 and 10 per character, "aaa bbb" has 40 used when bbb needs 30. The
        // trailing blank is removed, leaving 30 so that alignment ignores it, and bbb starts a new
        // line.
        if (wrap && !space && !line->chars.empty() && line->width + w > maxWidth) {
            while (!line->chars.empty() && IsSpace(line->chars.back().sc.cp)) {
                line->width -= line->chars.back().advance;
                line->chars.pop_back();
            }
            lines.emplace_back();
            // Adding a line may move the vector's storage, so the pointer has to be taken again.
            line = &lines.back();
        }
        for (size_t k = i; k < end; ++k) {
            if (space && wrap && line->chars.empty() && lines.size() > 1) continue; // no leading blanks after a wrap
            // Eight letters of 10 in a width of 50 become lines of five and three. A line takes at
            // least one character even if that is wider than the limit, so the loop cannot produce
            // endless empty lines.
            if (wrap && !space && !line->chars.empty() && line->width + chars[k].advance > maxWidth && line->width > 0 &&
                WidthOf(chars, i, end) > maxWidth) {
                lines.emplace_back(); // a word longer than the line breaks between letters
                line = &lines.back();
            }
            line->chars.push_back(chars[k]);
            line->width += chars[k].advance;
        }
        i = end;
    }
    return lines;
}
} // namespace

// Holds the inputs that decide the layout, so a new field that affects glyph placement belongs
// here too. Position and colour are left out because Populate applies them, and moving or tinting
// text needs no new layout.
Text::Key Text::MakeKey() const {
    RectTransform* rt = rectTransform();
    UIRect r = rt ? rt->screenRect() : UIRect{};
    float scale = rt ? rt->pixelScale().y : 1.0f;
    return {text, font, fontSize, lineSpacing, r.width(), r.height(), scale, alignment, wrap, richText};
}

const std::vector<Text::PlacedGlyph>& Text::LayoutGlyphs(UIResources& res) {
    Key k = MakeKey();
    if (!valid_ || !(k == cached_)) Relayout(res, k);
    return glyphs_;
}

void Text::Relayout(UIResources& res, const Key& k) {
    cached_ = k;
    valid_ = true;
    glyphs_.clear();
    caretStops_.clear();
    caretHeights_.clear();
    caretBase_.clear();
    Font& regular = res.GetFont(font);
    // Bold tags switch face only for the "Regular" font; with another font they keep the same
    // face.
    Font& bold = font == "Regular" ? res.GetFont("Bold") : regular;
    std::vector<Placed> chars;
    for (const StyledChar& sc : ParseRichText(utf8::Decode(text), fontSize, false, richText)) {
        Font* f = sc.bold ? &bold : &regular;
        // Sizes become whole pixels, at least 1: size 14 at scale 1.5 is 21.
        int px = std::max(1, static_cast<int>(std::lround(sc.size * k.scale)));
        const Glyph* g = sc.cp == U'\n' ? nullptr : f->GetGlyph(sc.cp, px);
        chars.push_back({sc, f, px, g ? g->advance : 0.0f});
    }
    std::vector<Line> lines = BreakLines(chars, k.width, wrap);
    float total = 0;
    for (Line& l : lines) {
        // The base font sets the minimum line height, which gives blank lines their space; larger
        // characters can only raise it.
        FontMetrics m = regular.Metrics(std::max(1, static_cast<int>(std::lround(fontSize * k.scale))));
        l.ascender = m.ascender, l.descender = m.descender, l.height = m.lineHeight;
        for (const Placed& p : l.chars) {
            FontMetrics cm = p.font->Metrics(p.px);
            l.ascender = std::max(l.ascender, cm.ascender);
            l.descender = std::max(l.descender, cm.descender);
            l.height = std::max(l.height, cm.lineHeight);
        }
        l.height *= lineSpacing;
        total += l.height;
    }
    // Alignment counts along rows of three, so 5 means column 2, row 1: right and middle. With y
    // upwards, height 100 and total 40, the block's top is at 100, 70 or 40 for the three rows.
    int a = static_cast<int>(alignment);
    int col = a % 3, row = a / 3;
    float top = row == 0 ? k.height : row == 1 ? (k.height + total) * 0.5f : total;
    float lineTop = std::round(top);
    for (const Line& l : lines) {
        float baseline = std::round(lineTop - l.ascender);
        float x = col == 0 ? 0 : col == 1 ? (k.width - l.width) * 0.5f : k.width - l.width;
        x = std::round(x);
        for (const Placed& p : l.chars) {
            // Recorded for blanks as well, although they may add no quad below. For "ab\ncd" the
            // first line owns stops 0 to 2 and the second 3 to 5, so index 3, just behind the
            // newline, is the start of cd.
            caretStops_.push_back({x, baseline});
            caretHeights_.push_back(l.ascender + l.descender);
            caretBase_.push_back(l.descender);
            const Glyph* g = p.font->GetGlyph(p.sc.cp, p.px);
            if (g && g->width > 0) {
                float gx = x + g->bearingX, gy = baseline + g->bearingY - g->height;
                glyphs_.push_back({{gx, gy, gx + g->width, gy + g->height}, g->u0, g->v0, g->u1, g->v1, g->textureId,
                                   p.sc.color.has_value(), p.sc.color.value_or(Color::white())});
            }
            x += p.advance;
        }
        caretStops_.push_back({x, baseline}); // after the line's last char; replaced by the next line's first
        caretHeights_.push_back(l.ascender + l.descender);
        caretBase_.push_back(l.descender);
        lineTop -= l.height;
    }
    lineCount_ = static_cast<int>(lines.size());
}

// Measures by laying the text out with wrapping off. Glyph positions are in window pixels and are
// divided by the scale, while the line height is taken at the unscaled font size, so both results
// are in canvas units.
Vector2 Text::PreferredSize(UIResources& res) {
    bool w = wrap;
    wrap = false;
    valid_ = false;
    LayoutGlyphs(res);
    float maxX = 0;
    for (const PlacedGlyph& g : glyphs_) maxX = std::max(maxX, g.rect.xMax);
    float lineH = res.GetFont(font).Metrics(static_cast<int>(std::lround(fontSize))).lineHeight;
    wrap = w;
    // The glyphs and caret stops now belong to the unwrapped text, so the next LayoutGlyphs must
    // rebuild them.
    valid_ = false;
    float s = cached_.scale > 0 ? cached_.scale : 1.0f;
    return {maxX / s, lineCount_ * lineH * lineSpacing};
}

void Text::Populate(GraphicContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color base = FinalColor(ctx.groupAlpha);
    if (base.a <= 0) return;
    LayoutGlyphs(ctx.resources);
    Vector2 o = rt->screenRect().min();
    Color32 plain = Color32::FromColor(base);
    for (const PlacedGlyph& g : glyphs_) {
        Color32 c = plain;
        if (g.hasColor) {
            // A tag's colour replaces the base colour but still takes the tint and fades with the
            // base alpha.
            Color tc = g.color * tint();
            tc.a *= base.a;
            c = Color32::FromColor(tc);
        }
        ctx.list.SetState(g.textureId, ctx.clip);
        UIRect r{g.rect.xMin + o.x, g.rect.yMin + o.y, g.rect.xMax + o.x, g.rect.yMax + o.y};
        ctx.list.AddQuad(r, g.u0, g.v0, g.u1, g.v1, c);
    }
    // A negative index means no caret; one past the end is held at the last stop.
    if (caretIndex < 0 || caretStops_.empty()) return;
    // Stops hold one extra entry per line end; walk visible chars to find the right one.
    size_t idx = std::min<size_t>(static_cast<size_t>(caretIndex), caretStops_.size() - 1);
    Vector2 p = caretStops_[idx];
    float h = caretHeights_[idx], d = caretBase_[idx];
    float w = std::max(1.0f, std::round(rt->pixelScale().x * 2.0f));
    Color cc = caretColor;
    cc.a *= base.a;
    ctx.list.SetState(0, ctx.clip);
    // The caret reaches from the descender up to the ascender: with baseline 20, descender 4 and
    // ascender 12 it covers 16 to 32.
    ctx.list.AddQuad({o.x + p.x, o.y + p.y - d, o.x + p.x + w, o.y + p.y - d + h}, 0, 0, 1, 1, Color32::FromColor(cc));
}

} // namespace engine
