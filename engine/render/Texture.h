// An RGBA8 image on the CPU that materials sample; rows run bottom to top as GL expects.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

class Texture : public Object {
public:
    Texture() = default;
    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Hands the pixels over without a copy; the texture is empty (0 x 0) afterwards.
    std::vector<uint8_t> ReleasePixels() {
        width_ = height_ = 0;
        ++version_;
        return std::move(pixels_);
    }

    void Resize(int width, int height, Color32 fill = {255, 255, 255, 255});
    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Replaces the whole image; false (and no change) when the byte count does not match.
    bool SetPixels(int width, int height, std::vector<uint8_t> rgba);
    // Call after SetPixel runs so the GPU copy is refreshed once.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = true;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

} // namespace engine
