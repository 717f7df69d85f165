/*
 * Converts between Textures, whose rows run bottom to top, and PNG data, whose rows run top to
 * bottom. Write encodes in memory through Encode before it touches the disk, so a failed encode
 * leaves an existing file alone; Read flips the rows back.
 */
#include "engine/render/PngFile.h"

#include <filesystem>
#include <fstream>

// The one definition of the stb image coders in the engine.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine::PngFile {

namespace {

// The encoder may call this several times per image, so each piece goes at the end of the vector
// passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<uint8_t> Encode(const Texture& image) {
    std::vector<uint8_t> out;
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return out;
    // A negative stride walks the rows backwards: the last (top) row is written first.
    const uint8_t* top = image.pixels().data() + static_cast<size_t>(h - 1) * w * 4;
    // Part of the output may already be there on failure; clearing it keeps empty as the one sign
    // of failure.
    if (!stbi_write_png_to_func(Append, &out, w, h, 4, top, -w * 4)) out.clear();
    return out;
}

bool Write(const std::string& path, const Texture& image) {
    std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) return false;
    std::error_code ec;
    std::filesystem::path p(path);
    // The error code keeps this from throwing; if the folder is missing, opening the file fails
    // below.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool Read(const std::string& path, Texture& out) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    // Row 0 of the file is the top and goes last: with h = 3 it lands in row 2.
    for (int y = 0; y < h; ++y) std::copy(data + y * row, data + (y + 1) * row, rgba.data() + (h - 1 - y) * row);
    stbi_image_free(data);
    return out.SetPixels(w, h, std::move(rgba));
}

} // namespace engine::PngFile
