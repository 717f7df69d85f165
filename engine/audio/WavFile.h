// 16-bit PCM WAV encoding of clips: for dumping the generated sounds to inspect them, as the
// in-memory form a mixer can load when it cannot take raw samples directly, and as the cached music
// the mixer streams.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
bool WriteWav(const std::string& path, const AudioClip& clip);
// The same file from interleaved samples, written in blocks.
bool WriteWavSamples(const std::string& path, const std::vector<std::int16_t>& samples);
// The frame count of a whole file exactly as these functions write it; none for any other file
// (another writer's, a different format, or one cut short).
std::optional<std::size_t> WrittenWavFrames(const std::string& path);
// Reads what EncodeWav writes (16-bit stereo PCM at 44100 Hz); anything else gives none.
AudioClipPtr ReadWav(const std::string& path, const std::string& name);

} // namespace engine
