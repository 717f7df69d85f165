#include "engine/audio/BackgroundMusic.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/WavFile.h"

#include "engine/audio/synth/MusicRenderer.h"

namespace engine {

namespace {

// Raised whenever the synthesiser's output for the same definitions changes (the cache key).
constexpr uint32_t kRendererVersion = 1;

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
    std::snprintf(name, sizeof name, "music-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

std::string BackgroundMusic::PieceFile(std::size_t index) const {
    return m_cacheFile + "-" + std::to_string(index) + ".wav";
}

void BackgroundMusic::Run() {
    if (ReadCache()) {
        m_fromCache.store(true, std::memory_order_release);
        m_done.store(true, std::memory_order_release);
        return;
    }
    std::error_code ec;
    if (!m_cacheFile.empty()) std::filesystem::create_directories(std::filesystem::path(m_cacheFile).parent_path(), ec);
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        if (m_stop.load(std::memory_order_acquire)) return;
        const synth::StereoBuffer buffer = synth::GenerateMusic(m_pieces[i].definition, AudioClip::kSampleRate);
        std::vector<int16_t> samples = AudioClip::InterleavePlanar(buffer.left, buffer.right);
        if (!KeepPiece(i, samples)) m_pieces[i].clip->Deliver(std::move(samples));
    }
    RemoveOlderMusic();
#ifdef __GLIBC__
    // Making a piece takes tens of megabytes of working buffers that are gone now; without this the
    // allocator keeps them for the rest of the run.
    malloc_trim(0);
#endif
    m_done.store(true, std::memory_order_release);
}

// Each piece in a file of its own, exactly as the writer makes it; only when every piece is there
// and whole are they taken, so the pieces never mix two runs' music.
bool BackgroundMusic::ReadCache() {
    if (m_cacheFile.empty()) return false;
    std::vector<std::size_t> frames;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const std::optional<std::size_t> n = WrittenWavFrames(PieceFile(i));
        if (!n || *n == 0) return false;
        frames.push_back(*n);
    }
    for (std::size_t i = 0; i < m_pieces.size(); ++i) m_pieces[i].clip->DeliverFile(PieceFile(i), frames[i]);
    return true;
}

// Writes the piece to its file (renamed into place whole: a run that stops half way leaves nothing
// a later run would trust) and hands the clip that file to stream; false when it cannot be kept.
bool BackgroundMusic::KeepPiece(std::size_t index, const std::vector<int16_t>& samples) {
    if (m_cacheFile.empty() || samples.empty()) return false;
    const std::string path = PieceFile(index), temporary = path + ".tmp";
    std::error_code ec;
    if (!WriteWavSamples(temporary, samples)) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    m_pieces[index].clip->DeliverFile(path, samples.size() / AudioClip::kChannels);
    return true;
}

// The music of older definitions is not heard again.
void BackgroundMusic::RemoveOlderMusic() const {
    if (m_cacheFile.empty()) return;
    const std::filesystem::path stem(m_cacheFile);
    const std::string own = stem.filename().string() + "-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(stem.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("music-", 0) == 0 && name.rfind(own, 0) != 0) std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace engine
