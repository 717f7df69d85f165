/*
 * Keeps an image as one byte array, four bytes per pixel, row after row, and raises version_ when
 * the whole image is replaced. SetPixel leaves version_ alone until Apply.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, Color32 fill) { Resize(width, height, fill); }

void Texture::Resize(int width, int height, Color32 fill) {
    // Negative sizes become 0, giving an empty image.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
    ++version_;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The signs are tested first, since a negative size cast to size_t would wrap to a huge
    // number.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

} // namespace engine
