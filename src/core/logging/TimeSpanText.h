// The platform's standard text of a time span: [-][d.]hh:mm:ss[.fffffff], in 100-nanosecond ticks.
#pragma once

#include <chrono>
#include <string>

namespace TarnwickCore {

/// "00:00:01.2345678"; days appear as "1.02:03:04"; the fraction is left out when it is zero,
/// and time finer than a tick is dropped, as the platform's time spans do.
std::string TimeSpanText(std::chrono::nanoseconds a_span);

/// The span's whole ticks as seconds, so the number agrees with the text.
double TimeSpanSeconds(std::chrono::nanoseconds a_span);

} // namespace TarnwickCore
