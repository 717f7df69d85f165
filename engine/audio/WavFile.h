// 16-bit PCM WAV encoding of clips: for dumping the generated sounds to inspect them, and as the
// in-memory form a mixer can load when it cannot take raw samples directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
bool WriteWav(const std::string& path, const AudioClip& clip);
// Reads what EncodeWav writes (16-bit stereo PCM at 44100 Hz); anything else gives none.
AudioClipPtr ReadWav(const std::string& path, const std::string& name);

} // namespace engine
