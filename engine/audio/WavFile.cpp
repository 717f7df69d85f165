/*
 * Converts between 16-bit stereo clips and WAV bytes, with one Header function behind every write
 * path. EncodeWav and WriteWav build the whole file in memory, while WriteWavSamples sends it out
 * in blocks. WrittenWavFrames accepts only a file whose header and size match what Header would
 * make, so a change to the header also makes earlier files fail that check. ReadWav is looser and
 * walks the chunks, so it takes files with extra ones.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Writes into a buffer sized up front: growing a byte vector piecemeal trips a false overflow
// warning in GCC 12.
void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    // Low byte first, as WAV requires whatever the machine's own order: 44100 (0xAC44) becomes 44
    // AC 00 00.
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Set16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void SetTag(std::vector<std::uint8_t>& out, std::size_t at, const char* tag) { std::memcpy(out.data() + at, tag, 4); }

// Checks no bounds, so the caller must know that four bytes are there. The casts come before the
// shifts because a byte promoted to int could overflow when shifted by 24.
std::uint32_t Get32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}
std::uint16_t Get16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

} // namespace

namespace {

// 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data chunk heading.
constexpr std::size_t kHeaderBytes = 44;

// The header of a 16-bit stereo 44100 Hz file with sampleCount samples, room left for them.
std::vector<std::uint8_t> Header(std::size_t sampleCount, std::size_t room) {
    // Samples are counted over both channels: one second is 88200 samples, so 176400 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sampleCount * 2);
    std::vector<std::uint8_t> out(kHeaderBytes + room);
    SetTag(out, 0, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36.
    Set32(out, 4, 36 + dataBytes);
    SetTag(out, 8, "WAVE");
    SetTag(out, 12, "fmt ");
    Set32(out, 16, 16);
    Set16(out, 20, 1); // PCM
    Set16(out, 22, AudioClip::kChannels);
    Set32(out, 24, AudioClip::kSampleRate);
    Set32(out, 28, AudioClip::kSampleRate * AudioClip::kChannels * 2);
    Set16(out, 32, AudioClip::kChannels * 2);
    Set16(out, 34, 16);
    SetTag(out, 36, "data");
    Set32(out, 40, dataBytes);
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    std::vector<std::uint8_t> out = Header(clip.Samples().size(), clip.Samples().size() * 2);
    std::size_t at = kHeaderBytes;
    for (std::int16_t s : clip.Samples()) {
        Set16(out, at, static_cast<std::uint16_t>(s));
        at += 2;
    }
    return out;
}

// A failed write can leave a partial file at the path, which is why BackgroundMusic writes to a
// temporary name and renames it afterwards.
bool WriteWavSamples(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const std::vector<std::uint8_t> header = Header(samples.size(), 0);
    file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    // In blocks, so a long piece needs no second copy of itself in memory.
    std::vector<std::uint8_t> block(1 << 16);
    // A block holds 32768 samples, so 100000 samples go out as three full blocks and one of 1696.
    // A failed stream ends the loop early.
    for (std::size_t begin = 0; begin < samples.size() && file; begin += block.size() / 2) {
        const std::size_t count = std::min(block.size() / 2, samples.size() - begin);
        for (std::size_t i = 0; i < count; ++i) Set16(block, 2 * i, static_cast<std::uint16_t>(samples[begin + i]));
        file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(2 * count));
    }
    // Pushes out buffered bytes so that a late write error still shows in the result.
    file.flush();
    return static_cast<bool>(file);
}

std::optional<std::size_t> WrittenWavFrames(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> header(kHeaderBytes);
    if (!file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()))) return std::nullopt;
    // The claimed size is only a starting point for the check below: 176400 data bytes give 88200
    // samples, so the file must be 176444 bytes long, and the result is 44100 frames.
    const std::size_t samples = Get32(header, 40) / 2;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Byte for byte the header this writer makes for that many samples, and all of them there.
    if (ec || header != Header(samples, 0) || size != kHeaderBytes + 2 * samples) return std::nullopt;
    return samples / AudioClip::kChannels;
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
    std::vector<std::uint8_t> bytes = EncodeWav(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

AudioClipPtr ReadWav(const std::string& path, const std::string& name) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 44 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    // Walk the chunks: other writers put extra ones between the format and the data.
    std::size_t at = 12;
    bool formatOk = false;
    while (at + 8 <= in.size()) {
        std::uint32_t size = Get32(in, at + 4);
        std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps body within
        // the file.
        if (size > in.size() - body) return nullptr;
        if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
            formatOk = Get16(in, body) == 1 && Get16(in, body + 2) == AudioClip::kChannels &&
                       Get32(in, body + 4) == AudioClip::kSampleRate && Get16(in, body + 14) == 16;
        } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
            // The format chunk has to come before the data, since the samples cannot be
            // interpreted without it.
            if (!formatOk) return nullptr;
            std::vector<std::int16_t> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(Get16(in, body + 2 * i));
            return std::make_shared<const AudioClip>(name, std::move(samples));
        }
        // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return nullptr;
}

} // namespace engine
