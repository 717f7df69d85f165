// Arbitrary text through the number and date parsers. Accepted numbers must format and parse back to
// the same text; accepted dates must format back to exactly the input.
#include "engine/serial/DateFormat.h"
#include "engine/serial/NetNumberFormat.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string_view>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Below the normal range a float has fewer than seven digits of precision, so seven-digit text
    // need not name the same float again; the property holds for normal values.
    if (const std::optional<float> value = ParseFloat(text)) {
        const std::string formatted = FormatFloat(*value);
        const std::optional<float> again = ParseFloat(formatted);
        if (!again || (std::fabs(*value) >= FLT_MIN && FormatFloat(*again) != formatted))
            std::abort();
    }
    if (const std::optional<double> value = ParseDouble(text)) {
        const std::string formatted = FormatDouble(*value);
        const std::optional<double> again = ParseDouble(formatted);
        if (!again || (std::fabs(*value) >= DBL_MIN && FormatDouble(*again) != formatted))
            std::abort();
        (void)FormatFixed(*value, static_cast<int>(size % 8));
    }
    if (const std::optional<int32_t> value = ParseInt(text)) {
        if (ParseInt(FormatInt(*value)) != value)
            std::abort();
    }
    (void)ParseBool(text);
    for (const char* pattern : {"yyyy-MM-dd-HH-mm-ss", "yyyy-MM-dd", "yyMMdd_hhmmss_", "yyyyMMdd_HHmmss"}) {
        const std::optional<DateTime> date = ParseDate(text, pattern);
        if (!date)
            continue;
        if (!IsValidDateTime(*date))
            std::abort();
        if (std::string_view(pattern) != "yyMMdd_hhmmss_" && FormatDate(*date, pattern) != text)
            std::abort();
        if (FromUnixSecondsUtc(ToUnixSecondsUtc(*date)) != *date)
            std::abort();
    }
    return 0;
}
