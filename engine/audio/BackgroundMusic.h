// Music pieces made off the main thread, so the game's first frame need not wait for minutes of
// music to be composed and rendered. Pieces are made one at a time (each needs tens of megabytes of
// working buffers while it is made), or read from the cache file an earlier run left for the same
// definitions. Until its piece is ready a clip plays as nothing.
#pragma once

#include <atomic>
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

    // cacheFile: where the made pieces are kept for the next run (empty: nowhere). Starts at once.
    BackgroundMusic(std::vector<Piece> pieces, std::string cacheFile);
    // Waits for the piece being made; pieces not begun are left pending.
    ~BackgroundMusic();
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    // Until every piece is ready.
    void Wait();
    bool Done() const { return m_done.load(std::memory_order_acquire); }
    // Whether the pieces came from the cache file rather than being made.
    bool FromCache() const { return m_fromCache.load(std::memory_order_acquire); }

    // The cache file name for these definitions: it changes whenever a definition or the way music
    // is rendered changes, so an old file is never taken for new music.
    static std::string CacheFileName(const std::string& definitionsText, int sampleRate);

  private:
    void Run();
    bool ReadCache();
    void WriteCache() const;

    std::vector<Piece> m_pieces;
    std::string m_cacheFile;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_fromCache{false};
    std::thread m_thread;
};

} // namespace engine
