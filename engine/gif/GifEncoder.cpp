/*
 * Turns RGBA pictures into an animated GIF through giflib, one file at a time. Open has to succeed
 * first; each AddFrame then learns a palette, maps the pixels and writes them straight out, so no
 * earlier picture is kept. Learn runs before the header and the frame are written because both
 * take their colours from the one quantiser. A refused picture leaves the file open, while a
 * giflib failure in AddFrame goes through Fail, which closes and deletes the temporary.
 */
#include "engine/gif/GifEncoder.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/NewFile.h"

namespace engine {

namespace {

// Owns a giflib colour map for the length of one call.
struct ColourMap {
    explicit ColourMap(const std::array<uint8_t, NeuQuant::kNetSize * 3>& palette) {
        GifColorType colours[NeuQuant::kNetSize];
        for (int i = 0; i < NeuQuant::kNetSize; ++i)
            colours[i] = {palette[static_cast<size_t>(i) * 3], palette[static_cast<size_t>(i) * 3 + 1],
                          palette[static_cast<size_t>(i) * 3 + 2]};
        // giflib copies the colours, so the local array may go out of scope. It accepts only a
        // power of two as the count, which 256 is.
        map = GifMakeMapObject(NeuQuant::kNetSize, colours);
    }
    ~ColourMap() { GifFreeMapObject(map); }
    ColourMap(const ColourMap&) = delete;
    ColourMap& operator=(const ColourMap&) = delete;
    ColorMapObject* map = nullptr;
};

// A 4x4 ordered dither, -7.5..7.5 in steps of 1: smooth gradients (the sky) come out as a fine
// even grain instead of rings where 256 colours have to cover them.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The sum is clamped before it is narrowed: 250 + 6 would otherwise wrap to 0 and leave a black
// speck in a bright area.
uint8_t Dithered(uint8_t v, int offset) { return static_cast<uint8_t>(std::clamp(v + offset, 0, 255)); }

} // namespace

GifEncoder::~GifEncoder() { Abort(); }

int GifEncoder::ToCentiseconds(int milliseconds) {
    if (milliseconds <= 0) return 0;
    // 25 ms is 2.5 and gives 2, 35 ms is 3.5 and gives 4.
    return static_cast<int>(std::nearbyint(milliseconds / 10.0)); // the default mode rounds halves to even
}

void GifEncoder::SetDelay(int milliseconds) { delayCs_ = ToCentiseconds(milliseconds); }

bool GifEncoder::Open(const std::string& path) {
    Abort();
    error_.clear();
    frames_ = width_ = height_ = 0;
    path_ = path;
    const int fd = NewFile::CreateTemporary(path, temporary_);
    if (fd < 0) return Fail("cannot create a file beside " + path);
    int code = 0;
    gif_ = EGifOpenFileHandle(fd, &code);
    // Until giflib has taken the descriptor it has to be closed here; afterwards EGifCloseFile
    // does it.
    if (!gif_) {
        ::close(fd);
        return Fail(std::string("giflib: ") + GifErrorString(code));
    }
    EGifSetGifVersion(gif_, true);
    return true;
}

bool GifEncoder::Fail(const std::string& what) {
    // A message already noted is kept, and Abort leaves it alone, so the caller can still read it.
    if (error_.empty()) error_ = what;
    Abort();
    return false;
}

// Can be called at any time and repeatedly: both the handle and the temporary's name are cleared
// once dealt with.
void GifEncoder::Abort() {
    if (gif_) {
        int code = 0;
        EGifCloseFile(gif_, &code);
        gif_ = nullptr;
    }
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool GifEncoder::WriteHeader(int width, int height) {
    ColourMap global(quantiser_.Palette());
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, global.map) != GIF_OK) return false;
    static const char kLoopName[] = "NETSCAPE2.0";
    // Sub-block id 1, then the 16-bit loop count with its low byte first.
    const uint8_t loopForever[3] = {1, 0, 0};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 11, kLoopName) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 3, loopForever) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
}

bool GifEncoder::WriteFrame(const GifImage& image, int delayCs, bool localPalette) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = delayCs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&gcb, extension);
    // A graphics control extension applies to the image that follows it, so it has to precede the
    // descriptor.
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) return false;
    ColourMap local(quantiser_.Palette());
    if (EGifPutImageDesc(gif_, 0, 0, width_, height_, false, localPalette ? local.map : nullptr) != GIF_OK)
        return false;
    row_.resize(static_cast<size_t>(width_));
    const size_t stride = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        const int source = image.bottomUp ? height_ - 1 - y : y;
        const uint8_t* px = image.rgba.data() + static_cast<size_t>(source) * stride;
        for (int x = 0; x < width_; ++x, px += 4) {
            // Strength 6 gives -15 * 6 / 16 = -5 for cell 0 and 5 for cell 15. All three channels
            // get the same offset, so the grain varies brightness rather than hue.
            const int d = dither ? (2 * kBayer[y & 3][x & 3] - 15) * ditherStrength / 16 : 0;
            row_[static_cast<size_t>(x)] = quantiser_.MapCached(Dithered(px[0], d), Dithered(px[1], d), Dithered(px[2], d));
        }
        if (EGifPutLine(gif_, row_.data(), width_) != GIF_OK) return false;
    }
    return true;
}

bool GifEncoder::AddFrame(const GifImage& image, int delayCentiseconds) {
    if (!gif_) return false;
    // Negative sizes count as 0; cast directly to size_t they would become huge.
    const size_t pixels = static_cast<size_t>(std::max(0, image.width)) * static_cast<size_t>(std::max(0, image.height));
    if (pixels == 0 || image.rgba.size() < pixels * 4) {
        error_ = "frame without pixels";
        return false;
    }
    const bool first = frames_ == 0;
    if (!first && (image.width != width_ || image.height != height_)) {
        error_ = "frame of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " in a GIF of " +
                 std::to_string(width_) + "x" + std::to_string(height_);
        return false;
    }
    quantiser_.Learn(image.rgba.data(), pixels, 4, sampleFactor);
    if (first) {
        width_ = image.width;
        height_ = image.height;
        // The text is built before Fail runs, since Abort frees gif_ and the error code in it.
        if (!WriteHeader(width_, height_)) return Fail("giflib: " + std::string(GifErrorString(gif_->Error)));
    }
    const int delay = delayCentiseconds >= 0 ? delayCentiseconds : delayCs_;
    if (!WriteFrame(image, delay, !first)) return Fail("giflib: " + std::string(GifErrorString(gif_->Error)));
    ++frames_;
    return true;
}

std::string GifEncoder::Finish() {
    if (!gif_) return {};
    int code = 0;
    const bool closed = EGifCloseFile(gif_, &code) == GIF_OK;
    // Cleared whatever closing returned, so the Abort below only removes the temporary and never
    // closes the handle twice.
    gif_ = nullptr;
    if (!closed) error_ = std::string("giflib: ") + GifErrorString(code);
    // A file without frames is not a picture any viewer opens: leave none behind.
    if (!closed || frames_ == 0) {
        Abort();
        return {};
    }
    std::string placed = NewFile::Publish(temporary_, path_);
    // With the name forgotten, a later Abort or the destructor has nothing to delete.
    temporary_.clear();
    if (placed.empty()) error_ = "cannot name the finished file " + path_;
    return placed;
}

} // namespace engine
