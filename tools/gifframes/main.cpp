// Writes every frame of a GIF as a PNG (frame_000.png...) and prints what a viewer would see:
// size, palettes, looping and each frame's delay. For looking at recorded GIFs frame by frame.
#include <cstdio>
#include <string>

#include "engine/gif/GifReader.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gifframes FILE.gif OUTDIR [EVERY]\n");
        return 2;
    }
    std::string error;
    auto gif = engine::ReadGifFile(argv[1], &error);
    if (!gif) {
        std::fprintf(stderr, "gifframes: %s\n", error.c_str());
        return 1;
    }
    const int every = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    int total = 0;
    for (int d : gif->delays) total += d;
    std::printf("%s %dx%d, %zu frames, global colours %d, loop %d, %.2f s\n", gif->version.c_str(), gif->width,
                gif->height, gif->frames.size(), gif->globalColours, gif->loopCount, total / 100.0);
    for (size_t i = 0; i < gif->frames.size(); ++i) {
        std::printf("  frame %zu: %d cs%s\n", i, gif->delays[i], gif->localPalette[i] ? ", own palette" : "");
        if (i % static_cast<size_t>(every) != 0) continue;
        const engine::GifImage& f = gif->frames[i];
        // Textures hold rows bottom to top.
        std::vector<uint8_t> rows(f.rgba.size());
        const size_t stride = static_cast<size_t>(f.width) * 4;
        for (int y = 0; y < f.height; ++y)
            std::copy_n(f.rgba.begin() + static_cast<long>(y * stride), stride, rows.begin() + static_cast<long>((f.height - 1 - y) * stride));
        engine::Texture image;
        image.SetPixels(f.width, f.height, std::move(rows));
        char name[64];
        std::snprintf(name, sizeof name, "/frame_%03zu.png", i);
        engine::PngFile::Write(std::string(argv[2]) + name, image);
    }
    return 0;
}
