#include "engine/audio/BackgroundMusic.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/synth/MusicRenderer.h"

namespace engine {

namespace {

// Raised whenever the synthesiser's output for the same definitions changes (the cache key).
constexpr uint32_t kRendererVersion = 1;
constexpr char kMagic[4] = {'V', 'M', 'U', 'S'};

uint64_t Fnv1a(const std::string& text, uint64_t hash = 1469598103934665603ull) {
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

} // namespace

BackgroundMusic::BackgroundMusic(std::vector<Piece> pieces, std::string cacheFile)
    : m_pieces(std::move(pieces)), m_cacheFile(std::move(cacheFile)) {
    m_thread = std::thread([this] { Run(); });
}

BackgroundMusic::~BackgroundMusic() {
    m_stop.store(true, std::memory_order_release);
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundMusic::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

std::string BackgroundMusic::CacheFileName(const std::string& definitionsText, int sampleRate) {
    const uint64_t hash =
        Fnv1a(definitionsText, Fnv1a(std::to_string(kRendererVersion) + "/" + std::to_string(sampleRate) + "/"));
    char name[40];
    std::snprintf(name, sizeof name, "music-%016llx.pcm", static_cast<unsigned long long>(hash));
    return name;
}

void BackgroundMusic::Run() {
    if (ReadCache()) {
        m_fromCache.store(true, std::memory_order_release);
        m_done.store(true, std::memory_order_release);
        return;
    }
    for (Piece& piece : m_pieces) {
        if (m_stop.load(std::memory_order_acquire)) return;
        const synth::StereoBuffer buffer = synth::GenerateMusic(piece.definition, AudioClip::kSampleRate);
        piece.clip->Deliver(AudioClip::InterleavePlanar(buffer.left, buffer.right));
    }
    WriteCache();
    m_done.store(true, std::memory_order_release);
}

// The file: the magic, the piece count, each piece's sample count, then the pieces' samples in
// order (16-bit, interleaved, this machine's byte order: the file never leaves it).
bool BackgroundMusic::ReadCache() {
    if (m_cacheFile.empty()) return false;
    std::ifstream in(m_cacheFile, std::ios::binary);
    if (!in) return false;
    char magic[4] = {};
    uint32_t count = 0;
    in.read(magic, sizeof magic).read(reinterpret_cast<char*>(&count), sizeof count);
    if (!in || std::string(magic, 4) != std::string(kMagic, 4) || count != m_pieces.size()) return false;
    std::vector<uint64_t> sizes(count);
    in.read(reinterpret_cast<char*>(sizes.data()), static_cast<std::streamsize>(count * sizeof(uint64_t)));
    uint64_t total = 0;
    for (const uint64_t size : sizes) total += size;
    std::error_code ec;
    const uint64_t expected = sizeof magic + sizeof count + count * sizeof(uint64_t) + total * sizeof(int16_t);
    if (!in || std::filesystem::file_size(m_cacheFile, ec) != expected || ec) return false;
    std::vector<std::vector<int16_t>> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        samples[i].resize(static_cast<size_t>(sizes[i]));
        in.read(reinterpret_cast<char*>(samples[i].data()), static_cast<std::streamsize>(sizes[i] * sizeof(int16_t)));
        if (!in) return false;
    }
    // Only a whole, readable file is taken, so a piece is never half from the cache.
    for (uint32_t i = 0; i < count; ++i) m_pieces[i].clip->Deliver(std::move(samples[i]));
    return true;
}

void BackgroundMusic::WriteCache() const {
    if (m_cacheFile.empty()) return;
    std::error_code ec;
    const std::filesystem::path path(m_cacheFile);
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const uint32_t count = static_cast<uint32_t>(m_pieces.size());
        out.write(kMagic, sizeof kMagic).write(reinterpret_cast<const char*>(&count), sizeof count);
        for (const Piece& piece : m_pieces) {
            const uint64_t size = piece.clip->Samples().size();
            out.write(reinterpret_cast<const char*>(&size), sizeof size);
        }
        for (const Piece& piece : m_pieces)
            out.write(reinterpret_cast<const char*>(piece.clip->Samples().data()),
                      static_cast<std::streamsize>(piece.clip->Samples().size() * sizeof(int16_t)));
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    // Renamed into place whole: a run that stops half way leaves no file a later run would trust.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return;
    }
    // The music of older definitions is not heard again.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("music-", 0) == 0 && entry.path().extension() == ".pcm" && entry.path() != path)
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace engine
