/*
 * Sums the lengths of start-to-stop stretches, reading a clock that all stopwatches share.
 */
#include "core/logging/Stopwatch.h"

#include "core/logging/TimeSpanText.h"

namespace TarnwickCore {
namespace {
Stopwatch::TimeSource& Source() {
    static Stopwatch::TimeSource source;
    return source;
}
} // namespace

int64_t Stopwatch::Now() {
    if (Source()) return Source()();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Swap the source only while no stopwatch runs, or a stretch would subtract readings from two
// different scales.
void Stopwatch::SetTimeSource(TimeSource a_source) { Source() = std::move(a_source); }

void Stopwatch::Start() {
    if (running_) return;
    startedAt_ = Now();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += Now() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    // The old start time can stay, since it is read only while running and Start sets it again.
    accumulated_ = 0;
    running_ = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

std::chrono::nanoseconds Stopwatch::Elapsed() const {
    int64_t total = accumulated_;
    // Adds the open stretch without closing it, so reading does not disturb the timer.
    if (running_) total += Now() - startedAt_;
    return std::chrono::nanoseconds(total);
}

double Stopwatch::ElapsedSeconds() const { return TimeSpanSeconds(Elapsed()); }

Stopwatch Stopwatch::StartNew() {
    Stopwatch s;
    s.Start();
    return s;
}

} // namespace TarnwickCore
