/*
 * Loads a whole GIF and replays its images onto one canvas, copying the canvas after each so that
 * every returned frame is a complete picture. The signature is read straight from the file, the
 * rest comes from giflib. On failure the reason goes to the caller's string, if there is one, and
 * no partial result is returned.
 */
#include "engine/gif/GifReader.h"

#include <gif_lib.h>

#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Looks for the NETSCAPE2.0 block directly followed by its data block. Data bytes 1, 5, 0 give 5 |
// 0 << 8 = 5 loops.
int LoopCountOf(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount >= 3 && data.Bytes[0] == 1)
            return data.Bytes[1] | (data.Bytes[2] << 8);
    }
    return -1;
}

void DrawFrame(const GifFileType& gif, int index, std::vector<uint8_t>& canvas) {
    const SavedImage& image = gif.SavedImages[index];
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif.SColorMap;
    if (!map) return;
    GraphicsControlBlock gcb{};
    // A zeroed block would name colour 0 as transparent, so "none" is set explicitly.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), index, &gcb);
    for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
            const int cx = d.Left + x, cy = d.Top + y;
            // An image may reach beyond the screen; the part outside is clipped, as the canvas has
            // no room for it.
            if (cx < 0 || cy < 0 || cx >= gif.SWidth || cy >= gif.SHeight) continue;
            const int c = image.RasterBits[y * d.Width + x];
            // Transparent pixels let the previous picture show through. Indices past the end of
            // the map are skipped too, as they have no colour to read.
            if (c == gcb.TransparentColor || c >= map->ColorCount) continue;
            uint8_t* p = &canvas[(static_cast<size_t>(cy) * gif.SWidth + cx) * 4];
            p[0] = map->Colors[c].Red;
            p[1] = map->Colors[c].Green;
            p[2] = map->Colors[c].Blue;
            p[3] = 255;
        }
}

} // namespace

std::optional<GifFile> ReadGifFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<GifFile> {
        if (error) *error = why;
        return std::nullopt;
    };
    GifFile out;
    {
        std::ifstream raw(path, std::ios::binary);
        char header[6] = {};
        if (!raw.read(header, 6)) return fail("cannot read " + path);
        out.version.assign(header, 6);
    }
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (!gif) return fail(std::string("giflib: ") + GifErrorString(code));
    if (DGifSlurp(gif) != GIF_OK) {
        // The message is taken before closing, which frees gif.
        const std::string why = std::string("giflib: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return fail(why);
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.globalColours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    if (gif->ImageCount > 0) out.loopCount = LoopCountOf(gif->SavedImages[0]);
    // Starts fully transparent and is kept across the loop, so areas that an image leaves alone
    // retain their earlier pixels.
    std::vector<uint8_t> canvas(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        DrawFrame(*gif, i, canvas);
        GraphicsControlBlock gcb{};
        // An image without a control extension gets delay 0, which keeps delays in step with
        // frames.
        out.delays.push_back(DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : 0);
        out.localPalette.push_back(gif->SavedImages[i].ImageDesc.ColorMap != nullptr);
        GifImage frame;
        frame.width = out.width;
        frame.height = out.height;
        frame.bottomUp = false;
        frame.rgba = canvas;
        out.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &code);
    return out;
}

} // namespace engine
