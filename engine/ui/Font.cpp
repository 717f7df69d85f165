/*
 * Loads one face through FreeType and turns requested characters into glyphs in the atlas, caching
 * glyphs and line metrics per pixel size. Both lookups try their cache first and otherwise go
 * through SetSize, because a face has one active size at a time and the next FreeType call reads
 * it.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/ui/GlyphAtlas.h"

namespace engine {

Font::Font(FT_LibraryRec_* library, GlyphAtlas* atlas, const std::string& path) : atlas_(atlas), path_(path) {
    if (!library) return;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0) face_ = face;
}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

bool Font::SetSize(int pixelSize) {
    if (!face_) return false;
    if (currentSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return face_ && FT_Get_Char_Index(face_, codepoint) != 0;
}

FontMetrics Font::Metrics(int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    // Estimate used when the face did not load or refuses the size: 20 pixels gives 16 above the
    // baseline, 4 below and 24 per line.
    FontMetrics m{pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * 1.2f};
    if (SetSize(pixelSize)) {
        const FT_Size_Metrics& sm = face_->size->metrics;
        // FreeType reports these in 1/64 pixel, and its descender is negative below the baseline,
        // hence the sign change.
        m.ascender = sm.ascender / 64.0f;
        m.descender = -sm.descender / 64.0f;
        m.lineHeight = sm.height / 64.0f;
    }
    metrics_[pixelSize] = m;
    return m;
}

const Glyph* Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    // The size fills the high 32 bits, so one character at two sizes gets two entries.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (!SetSize(pixelSize)) return nullptr;
    // A character the face lacks yields index 0, the face's replacement box, which is loaded and
    // cached like the rest.
    FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
    FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    Glyph g;
    g.width = static_cast<int>(bmp.width);
    g.height = static_cast<int>(bmp.rows);
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.advance = slot->advance.x / 64.0f;
    // A space has no bitmap: it takes no atlas room and only advances the pen.
    if (g.width > 0 && g.height > 0) {
        AtlasSlot s = atlas_->Add(g.width, g.height, bmp.buffer, bmp.pitch);
        g.textureId = s.textureId;
        g.u0 = static_cast<float>(s.x) / s.pageWidth;
        g.u1 = static_cast<float>(s.x + g.width) / s.pageWidth;
        // The bitmap's top row sits at s.y; the quad's bottom edge samples its last row.
        g.v0 = static_cast<float>(s.y + g.height) / s.pageHeight;
        g.v1 = static_cast<float>(s.y) / s.pageHeight;
    }
    // Rehashing an unordered_map does not move its elements, so pointers handed out earlier stay
    // valid.
    return &glyphs_.emplace(key, g).first->second;
}

} // namespace engine
