// One font face rasterised on demand with FreeType at whole pixel sizes into the glyph atlas.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

class GlyphAtlas;

struct Glyph {
    int textureId = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // bottom-left and top-right texture coordinates
    int width = 0, height = 0;            // bitmap size in pixels
    int bearingX = 0, bearingY = 0;       // pen to bitmap left, baseline to bitmap top
    float advance = 0;
};

struct FontMetrics {
    float ascender = 0;  // pixels above the baseline
    float descender = 0; // pixels below it (positive)
    float lineHeight = 0;
};

class Font {
public:
    Font(FT_LibraryRec_* library, GlyphAtlas* atlas, const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return face_ != nullptr; }
    const std::string& path() const { return path_; }
    // Null when the face has no such glyph and no replacement box could be made.
    const Glyph* GetGlyph(char32_t codepoint, int pixelSize);
    FontMetrics Metrics(int pixelSize);
    bool HasGlyph(char32_t codepoint) const;

private:
    bool SetSize(int pixelSize);

    FT_FaceRec_* face_ = nullptr;
    GlyphAtlas* atlas_;
    std::string path_;
    int currentSize_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, FontMetrics> metrics_;
};

} // namespace engine
