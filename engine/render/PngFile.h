// PNG in and out for screenshots and captures. Images are RGBA8 Textures with rows bottom to
// top (as read back from GL); files are written top row first as PNG expects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::PngFile {

// Creates missing parent folders; false when the file cannot be written.
bool Write(const std::string& path, const Texture& image);
// The encoded file bytes; empty on failure.
std::vector<uint8_t> Encode(const Texture& image);
// Reads any PNG as RGBA8; false when unreadable.
bool Read(const std::string& path, Texture& out);

} // namespace engine::PngFile
