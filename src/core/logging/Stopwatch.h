// A start/stop timer that accumulates elapsed time across runs, read from a replaceable clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace TarnwickCore {

class Stopwatch {
public:
    /// Nanoseconds on any monotonic scale.
    using TimeSource = std::function<int64_t()>;

    void Start();
    void Stop();
    void Reset();
    /// Reset and start in one call.
    void Restart();
    bool IsRunning() const { return running_; }

    std::chrono::nanoseconds Elapsed() const;
    double ElapsedSeconds() const;

    static Stopwatch StartNew();

    /// Tests drive stopwatches from a fake clock instead of the steady clock; empty restores it.
    static void SetTimeSource(TimeSource a_source);

private:
    static int64_t Now();

    int64_t accumulated_ = 0;
    int64_t startedAt_ = 0;
    bool running_ = false;
};

} // namespace TarnwickCore
