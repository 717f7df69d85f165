// A GIF written on a thread of its own, so quantising and compressing never hold up a frame: the
// frame loop queues pictures and asks for the file to be finished; the worker encodes them in order,
// writes the trailer and names the file, and reports what became of it.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/gif/GifEncoder.h"

namespace engine {

struct GifWriteSettings {
    int delayMilliseconds = 66;
    int sampleFactor = 10;
    /// Frames are this many times the GIF's size in each direction and averaged down, for smoother
    /// edges than a target without multisampling gives.
    int downsample = 1;
    /// Frames waiting at most; a frame that finds the queue full is skipped.
    size_t maxQueued = 8;
};

struct GifWriteResult {
    std::string path; // empty: no file (no frames, or writing failed)
    int frames = 0;
    int skippedFrames = 0;
    std::string error;
};

class GifWriterThread {
public:
    GifWriterThread() = default;
    ~GifWriterThread(); // finishes the file being written
    GifWriterThread(const GifWriterThread&) = delete;
    GifWriterThread& operator=(const GifWriterThread&) = delete;

    /// Starts a file; false while the previous one is still being written.
    bool Start(const std::string& path, const GifWriteSettings& settings);
    /// Queues a frame shown for delayCentiseconds (< 0: the set delay). False when no file is open or
    /// the queue is full; the caller then counts the time towards its next frame. waitForRoom: block
    /// until the worker has room instead (runs without a player, where no frame may be lost).
    bool Push(GifImage frame, int delayCentiseconds = -1, bool waitForRoom = false);
    /// No more frames: the worker finishes the file after the queued ones.
    void Finish();

    /// A file is open or still being finished.
    bool busy() const;
    size_t queued() const;
    /// What became of the last file, once, after it was finished.
    std::optional<GifWriteResult> TakeResult();
    /// Blocks until the file is finished (for shutdown and tests).
    void Wait();

    /// Averages blocks of factor x factor pixels (a no-op copy for 1).
    static GifImage Downsample(const GifImage& image, int factor);

private:
    struct Job {
        GifImage image;
        int delayCs = -1;
    };
    void Run(std::string path, GifWriteSettings settings);
    void Join();

    mutable std::mutex mutex_;
    std::condition_variable wake_, room_;
    std::deque<Job> jobs_;
    std::thread thread_;
    GifWriteSettings settings_;
    bool open_ = false;      // frames are taken
    bool finishing_ = false; // no more frames will come
    bool running_ = false;   // the worker has not ended
    int skipped_ = 0;
    std::optional<GifWriteResult> result_;
};

} // namespace engine
