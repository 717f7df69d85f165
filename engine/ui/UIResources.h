// Per-scene store of what the UI draws with: textures by id, fonts by name and the procedural
// sprites (rounded panels, circles). Reached as scene.Service<UIResources>().
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"

namespace engine {

class Scene;

class UIResources {
public:
    explicit UIResources(Scene&);
    UIResources();
    ~UIResources();
    UIResources(const UIResources&) = delete;
    UIResources& operator=(const UIResources&) = delete;

    // Texture 0 always exists: one white pixel, used for plain colour.
    UITexture& CreateTexture(int width, int height);
    UITexture* GetTexture(int id);
    const std::vector<std::unique_ptr<UITexture>>& textures() const { return textures_; }

    // Fonts known by name: "Regular", "Bold", "Icons" by default; unknown names give "Regular".
    // A missing font file falls back to DejaVu with one log line; a font with nothing to load
    // draws no glyphs rather than failing.
    Font& GetFont(const std::string& name);
    void RegisterFontFile(const std::string& name, const std::string& path, const std::string& fallbackPath);

    // A white rounded rectangle sliced so its corners keep radius `radiusPx` at any size.
    const Sprite& RoundedRectSprite(int radiusPx);
    // A white disc (for round buttons and radial fills).
    const Sprite& CircleSprite(int diameterPx);
    // Adds an RGBA8 image (row 0 at the top) as a sprite of its own texture.
    Sprite AddImage(int width, int height, const std::vector<uint8_t>& rgba, float pixelsPerUnit = 1);
    // A sprite that shows what a camera renders into the target; the target must outlive its use.
    Sprite AddRenderTarget(const RenderTarget& target);

private:
    struct FontEntry {
        std::string path;
        std::string fallback;
        std::unique_ptr<Font> font;
    };

    std::vector<std::unique_ptr<UITexture>> textures_;
    std::map<std::string, FontEntry> fonts_;
    std::map<int, Sprite> rounded_;
    std::map<int, Sprite> circles_;
    FT_LibraryRec_* ft_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
};

} // namespace engine
