// Shelf packer that places glyph bitmaps into UI textures, opening a new page when one is full.
#pragma once

#include <functional>

#include "engine/ui/UITexture.h"

namespace engine {

struct AtlasSlot {
    int textureId = 0;
    int x = 0, y = 0;
    int pageWidth = 1, pageHeight = 1;
};

class GlyphAtlas {
public:
    using PageMaker = std::function<UITexture&(int w, int h)>;
    GlyphAtlas(PageMaker maker, int pageSize = 1024) : maker_(std::move(maker)), pageSize_(pageSize) {}

    // Copies a coverage bitmap (one byte per pixel, row 0 at the top) in as white with alpha.
    AtlasSlot Add(int w, int h, const unsigned char* coverage, int pitch);

private:
    void NewPage();

    PageMaker maker_;
    int pageSize_;
    UITexture* page_ = nullptr;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

} // namespace engine
