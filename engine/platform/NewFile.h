// Captures are new files that never replace one already there: written completely under a hidden
// temporary name, then linked in under the wanted name or, when that is taken, the first free
// numbered form of it ("Gif20260101_120000_2.gif"). Paths here are the platform's own.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine::NewFile {

/// The n-th form of a path: n <= 1 is the path itself, else "_n" goes before the extension.
std::string Numbered(const std::string& path, int n);

/// A hidden temporary file beside path, opened for writing; returns the descriptor (-1 on failure)
/// and its name in temporary.
int CreateTemporary(const std::string& path, std::string& temporary);

/// Flushes a finished temporary to disk and gives it the wanted name or the first free numbered
/// one; the temporary is gone afterwards either way. Returns the name used, or empty on failure.
std::string Publish(const std::string& temporary, const std::string& path);

/// Writes bytes as a new file (creating missing parent folders); the name used, or empty.
std::string Write(const std::string& path, std::span<const uint8_t> bytes);

} // namespace engine::NewFile
