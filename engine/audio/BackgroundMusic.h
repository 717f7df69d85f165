// Music pieces made off the main thread, so the game's first frame need not wait for minutes of
// music to be composed and rendered. Pieces are made one at a time (each needs tens of megabytes of
// working buffers while it is made) and kept in the cache folder, one WAV file each, which the clips
// then stream from, so the music never sits in memory; the next run with the same definitions finds
// the files and makes nothing. Without a cache folder (or when a file cannot be written) a piece
// stays in memory. Until its piece is ready a clip plays as nothing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/MusicDef.h"

namespace engine {

class BackgroundMusic {
  public:
    struct Piece {
        synth::MusicDef definition;
        std::shared_ptr<AudioClip> clip; // pending until made
    };

    // cacheFile: the path and name stem of the made pieces' files, "<stem>-<index>.wav" (empty:
    // kept nowhere, held in memory). Starts at once.
    BackgroundMusic(std::vector<Piece> pieces, std::string cacheFile);
    // Waits for the piece being made; pieces not begun are left pending.
    ~BackgroundMusic();
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    // Until every piece is ready.
    void Wait();
    bool Done() const { return m_done.load(std::memory_order_acquire); }
    // Whether the pieces came from the cache files rather than being made.
    bool FromCache() const { return m_fromCache.load(std::memory_order_acquire); }

    // The cache files' name stem for these definitions: it changes whenever a definition or the way
    // music is rendered changes, so an old file is never taken for new music.
    static std::string CacheFileName(const std::string& definitionsText, int sampleRate);

  private:
    void Run();
    bool ReadCache();
    std::string PieceFile(std::size_t index) const;
    bool KeepPiece(std::size_t index, const std::vector<int16_t>& samples);
    void RemoveOlderMusic() const;

    std::vector<Piece> m_pieces;
    std::string m_cacheFile;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_fromCache{false};
    std::thread m_thread;
};

} // namespace engine
