// CPU-side RGBA8 images the UI draws from (glyph atlases, procedural panels, loaded sprites).
// Row 0 is the top of the image. `version` goes up whenever the pixels change, so a renderer
// re-uploads a texture only when its version differs from the one it uploaded.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget;

struct UITexture {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 1;
    bool linearFilter = true;
    // Shows what a camera renders into this target (a live preview) instead of rgba; the renderer
    // samples the target's colour, whose rows run bottom to top.
    const RenderTarget* renderTarget = nullptr;

    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

} // namespace engine
