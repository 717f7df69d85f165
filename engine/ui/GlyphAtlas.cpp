/*
 * Packs bitmaps left to right on shelves as tall as their tallest entry. A full shelf starts
 * another above it in y, and a full page is replaced by a new one; earlier pages are not
 * revisited, but each slot names its own page.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {

void GlyphAtlas::NewPage() {
    page_ = &maker_(pageSize_, pageSize_);
    // White even where transparent, so filtering at a glyph's edge changes only its opacity and
    // adds no dark fringe.
    for (size_t i = 0; i < page_->rgba.size(); i += 4) {
        page_->rgba[i] = page_->rgba[i + 1] = page_->rgba[i + 2] = 255;
        page_->rgba[i + 3] = 0;
    }
    shelfX_ = shelfY_ = shelfH_ = 0;
}

AtlasSlot GlyphAtlas::Add(int w, int h, const unsigned char* coverage, int pitch) {
    const int pad = 1; // keeps bilinear sampling from bleeding into the neighbour
    w = std::min(w, pageSize_ - 2 * pad);
    h = std::min(h, pageSize_ - 2 * pad);
    if (!page_) NewPage();
    if (shelfX_ + w + 2 * pad > pageSize_) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 2 * pad > pageSize_) NewPage();
    AtlasSlot slot{page_->id, shelfX_ + pad, shelfY_ + pad, page_->width, page_->height};
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) page_->Pixel(slot.x + col, slot.y + row)[3] = coverage[row * pitch + col];
    shelfX_ += w + 2 * pad;
    shelfH_ = std::max(shelfH_, h + 2 * pad);
    ++page_->version;
    return slot;
}

} // namespace engine
