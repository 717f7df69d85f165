// Animated GIF89a writer: each frame is quantised to 256 colours by NeuQuant and compressed by
// giflib's LZW. The first frame fixes the size and writes the screen descriptor, its palette as the
// global colour map and the loop extension (count 0: repeat forever); later frames carry their own
// palette. The file is streamed to a hidden temporary and only appears under its name when it is
// finished with at least one frame, and never in place of an existing file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gif/NeuQuant.h"

struct GifFileType;

namespace engine {

/// An RGBA8 picture as the GPU reads it back.
struct GifImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // 4 bytes per pixel
    bool bottomUp = true;      // rows run bottom to top (GL's order)
};

class GifEncoder {
public:
    GifEncoder() = default;
    ~GifEncoder(); // an unfinished file is abandoned: its temporary is removed
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    /// Starts a file that will be named path; false when its folder cannot take it.
    bool Open(const std::string& path);
    /// The delay of frames added without one: milliseconds, stored in hundredths of a second rounded
    /// to the nearest, halves to even (66 ms gives 7).
    void SetDelay(int milliseconds);
    int delayCentiseconds() const { return delayCs_; }
    static int ToCentiseconds(int milliseconds);

    /// Adds a frame shown for delayCentiseconds (< 0: the set delay). A frame of another size than
    /// the first is refused.
    bool AddFrame(const GifImage& image, int delayCentiseconds = -1);

    /// Writes the trailer and gives the file its name; returns the name used (a numbered form when the
    /// name was taken), or empty when nothing was written because no frame was added or writing failed.
    std::string Finish();
    /// Drops the file being written.
    void Abort();

    bool isOpen() const { return gif_ != nullptr; }
    int frameCount() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& error() const { return error_; }

    /// NeuQuant's sampling factor: 1 best, 30 fastest.
    int sampleFactor = 10;
    /// Ordered dithering against banding in smooth gradients, and its reach in levels (either way).
    bool dither = true;
    int ditherStrength = 6;

private:
    bool WriteHeader(int width, int height);
    bool WriteFrame(const GifImage& image, int delayCs, bool localPalette);
    bool Fail(const std::string& what);

    GifFileType* gif_ = nullptr;
    std::string path_, temporary_;
    int delayCs_ = 7;
    int frames_ = 0;
    int width_ = 0, height_ = 0;
    std::string error_;
    NeuQuant quantiser_;
    std::vector<uint8_t> row_;
};

} // namespace engine
