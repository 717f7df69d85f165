// Reads an animated GIF back through giflib into whole RGBA frames (each frame drawn over the
// previous picture, as a viewer shows it), with what a viewer needs to know: delays, looping,
// palettes. For checks of written files and for looking at them frame by frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gif/GifEncoder.h"

namespace engine {

struct GifFile {
    std::string version;        // "GIF89a" or "GIF87a"
    int width = 0, height = 0;
    int globalColours = 0;      // 0: no global colour map
    int loopCount = -1;         // -1: no loop extension; 0 repeats forever
    std::vector<GifImage> frames; // rows top to bottom
    std::vector<int> delays;      // hundredths of a second
    std::vector<bool> localPalette;
};

std::optional<GifFile> ReadGifFile(const std::string& path, std::string* error = nullptr);

} // namespace engine
