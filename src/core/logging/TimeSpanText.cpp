/*
 * Formats a time span as text and converts it to seconds, both by way of 100-nanosecond ticks.
 */
#include "core/logging/TimeSpanText.h"

#include <cstdint>
#include <cstdio>

namespace TarnwickCore {
namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kNanosPerTick = 100;

// The division drops what is below one tick, towards zero: 199 nanoseconds become 1 tick, and -199
// become -1.
int64_t Ticks(std::chrono::nanoseconds a_span) { return a_span.count() / kNanosPerTick; }
} // namespace

std::string TimeSpanText(std::chrono::nanoseconds a_span) {
    const int64_t ticks = Ticks(a_span);
    // Negating the magnitude piecewise keeps the most negative span from overflowing.
    const bool negative = ticks < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(ticks) : uint64_t(ticks);
    const uint64_t fraction = magnitude % kTicksPerSecond;
    const uint64_t totalSeconds = magnitude / kTicksPerSecond;
    // A span of 90061.5 seconds splits into 1 day, 1 hour, 1 minute and 1 second, and reads
    // 1.01:01:01.5000000.
    const uint64_t days = totalSeconds / 86400;
    const unsigned hours = unsigned(totalSeconds / 3600 % 24);
    const unsigned minutes = unsigned(totalSeconds / 60 % 60);
    const unsigned seconds = unsigned(totalSeconds % 60);

    std::string out = negative ? "-" : "";
    if (days > 0) out += std::to_string(days) + ".";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", hours, minutes, seconds);
    out += buffer;
    if (fraction != 0) {
        // Seven digits with leading zeros keep the place value, so 5000 ticks read .0005000.
        std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
        out += buffer;
    }
    return out;
}

// Going through ticks gives the number the same precision as the text.
double TimeSpanSeconds(std::chrono::nanoseconds a_span) {
    return static_cast<double>(Ticks(a_span)) / static_cast<double>(kTicksPerSecond);
}

} // namespace TarnwickCore
