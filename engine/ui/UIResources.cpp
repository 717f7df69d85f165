/*
 * Owns the UI's textures and builds fonts and sprites on demand. The constructor makes the white
 * texture, the glyph atlas and the FreeType library, then registers the default font names; a Font
 * is loaded at the first GetFont for its name. Sprites, the atlas and render targets get their
 * textures through CreateTexture, so one id space covers them. Procedural sprites are cached by
 * pixel size and made white, so vertex colour can tint them.
 */
#include "engine/ui/UIResources.h"

#include "engine/scene/Camera.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/PlatformLog.h"

namespace engine {

namespace {
const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/";
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Coverage of a pixel by a disc, sampled 4x4 so the edge is smooth at any radius.
uint8_t DiscCoverage(float px, float py, float cx, float cy, float r) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            float dx = px + (sx + 0.5f) / 4.0f - cx, dy = py + (sy + 0.5f) / 4.0f - cy;
            if (dx * dx + dy * dy <= r * r) ++inside;
        }
    // Sixteen samples map to 0..255: 8 inside give 8 * 255 / 16 = 127.
    return static_cast<uint8_t>(inside * 255 / 16);
}
} // namespace

UIResources::UIResources(Scene&) : UIResources() {}

UIResources::UIResources() {
    // Must be the first texture created, since id 0 stands for plain colour.
    UITexture& white = CreateTexture(1, 1);
    white.rgba = {255, 255, 255, 255};
    atlas_ = std::make_unique<GlyphAtlas>([this](int w, int h) -> UITexture& { return CreateTexture(w, h); });
    if (FT_Init_FreeType(&ft_) != 0) {
        ft_ = nullptr;
        PlatformLog::Get().Error("UI: FreeType could not start; text will not be drawn");
    }
    std::string q = kQuicksand, d = kDejaVu;
    RegisterFontFile("Regular", q + "Quicksand-Medium.ttf", d + "DejaVuSans.ttf");
    RegisterFontFile("Bold", q + "Quicksand-Bold.ttf", d + "DejaVuSans-Bold.ttf");
    RegisterFontFile("Icons", "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
                     d + "DejaVuSans.ttf");
}

UIResources::~UIResources() {
    // The fonts were built on the library, so they go before it is shut down.
    fonts_.clear();
    if (ft_) FT_Done_FreeType(ft_);
}

UITexture& UIResources::CreateTexture(int width, int height) {
    auto t = std::make_unique<UITexture>();
    // The id is the index in textures_, which GetTexture relies on, so entries must not be removed
    // or reordered. Textures are held by pointer, so returned references survive the vector's
    // growth.
    t->id = static_cast<int>(textures_.size());
    t->width = width;
    t->height = height;
    t->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    textures_.push_back(std::move(t));
    return *textures_.back();
}

UITexture* UIResources::GetTexture(int id) {
    if (id < 0 || id >= static_cast<int>(textures_.size())) return nullptr;
    return textures_[id].get();
}

void UIResources::RegisterFontFile(const std::string& name, const std::string& path, const std::string& fallback) {
    // Registering a name again destroys the Font loaded for it, which ends any reference GetFont
    // gave out; the next GetFont loads the new file.
    fonts_[name] = FontEntry{path, fallback, nullptr};
}

Font& UIResources::GetFont(const std::string& name) {
    auto it = fonts_.find(name);
    // The constructor registers "Regular", so this second lookup finds an entry.
    if (it == fonts_.end()) it = fonts_.find("Regular");
    FontEntry& e = it->second;
    // A font that failed to load is kept too, so its messages are logged once.
    if (e.font) return *e.font;
    std::string path = e.path;
    if (!std::filesystem::exists(path)) {
        PlatformLog::Get().Warning("UI: font \"" + e.path + "\" is missing; using \"" + e.fallback + "\"");
        path = e.fallback;
    }
    e.font = std::make_unique<Font>(ft_, atlas_.get(), path);
    if (!e.font->loaded()) PlatformLog::Get().Error("UI: font \"" + path + "\" could not be loaded; no text for \"" + it->first + "\"");
    return *e.font;
}

const Sprite& UIResources::RoundedRectSprite(int radiusPx) {
    radiusPx = std::max(1, radiusPx);
    if (auto it = rounded_.find(radiusPx); it != rounded_.end()) return it->second;
    // Two corners plus a two-pixel middle: radius 8 gives 18 pixels, with corners at 0..7 and
    // 10..17 and their centres at 8 and 10.
    int size = radiusPx * 2 + 2;
    UITexture& t = CreateTexture(size, size);
    float r = static_cast<float>(radiusPx);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Nearest corner centre; the middle two rows and columns are the stretchable part.
            float cx = x < size / 2 ? r : size - r, cy = y < size / 2 ? r : size - r;
            bool edgeBand = (x >= radiusPx && x < size - radiusPx) || (y >= radiusPx && y < size - radiusPx);
            uint8_t* p = t.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = edgeBand ? 255 : DiscCoverage(static_cast<float>(x), static_cast<float>(y), cx, cy, r);
        }
    Sprite s;
    s.textureId = t.id;
    // v0 belongs to the quad's bottom edge while row 0 is the top of the image, so v runs from 1
    // to 0.
    s.u0 = 0, s.v0 = 1, s.u1 = 1, s.v1 = 0;
    s.width = s.height = static_cast<float>(size);
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = r;
    // Map nodes stay put, so the returned reference survives later insertions.
    return rounded_.emplace(radiusPx, s).first->second;
}

const Sprite& UIResources::CircleSprite(int diameterPx) {
    diameterPx = std::max(2, diameterPx);
    if (auto it = circles_.find(diameterPx); it != circles_.end()) return it->second;
    UITexture& t = CreateTexture(diameterPx, diameterPx);
    float r = diameterPx * 0.5f;
    for (int y = 0; y < diameterPx; ++y)
        for (int x = 0; x < diameterPx; ++x) {
            uint8_t* p = t.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = DiscCoverage(static_cast<float>(x), static_cast<float>(y), r, r, r);
        }
    Sprite s;
    s.textureId = t.id;
    s.u0 = 0, s.v0 = 1, s.u1 = 1, s.v1 = 0;
    s.width = s.height = static_cast<float>(diameterPx);
    return circles_.emplace(diameterPx, s).first->second;
}

Sprite UIResources::AddImage(int width, int height, const std::vector<uint8_t>& rgba, float pixelsPerUnit) {
    UITexture& t = CreateTexture(width, height);
    // Short input leaves the remaining pixels transparent; surplus bytes are ignored.
    size_t n = std::min(rgba.size(), t.rgba.size());
    std::copy(rgba.begin(), rgba.begin() + static_cast<long>(n), t.rgba.begin());
    Sprite s;
    s.textureId = t.id;
    s.u0 = 0, s.v0 = 1, s.u1 = 1, s.v1 = 0;
    s.width = static_cast<float>(width);
    s.height = static_cast<float>(height);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Sprite UIResources::AddRenderTarget(const RenderTarget& target) {
    // Zero size allocates no pixels, as the colour comes from the target; rgba stays empty, so
    // Pixel must not be called on this texture.
    UITexture& t = CreateTexture(0, 0);
    t.width = target.width;
    t.height = target.height;
    t.renderTarget = &target;
    Sprite s;
    s.textureId = t.id;
    s.u0 = 0, s.v0 = 0, s.u1 = 1, s.v1 = 1; // rows run bottom to top
    s.width = static_cast<float>(target.width);
    s.height = static_cast<float>(target.height);
    return s;
}

} // namespace engine
