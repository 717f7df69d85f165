// Arbitrary text through the number and date parsers. Accepted numbers must format into text that
// parses back to the nearest number, close to the original; accepted dates must format back to
// exactly the input.
#include "engine/serial/DateFormat.h"
#include "engine/serial/NetNumberFormat.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string_view>

using namespace engine;

namespace {

bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Seven significant digits are fewer than a float may need (nine), so the text need not name the
// same float again, nor format the same twice: 1.00000006E+28 formats as "1E+28", which names the
// float below it, whose text is "9.999999E+27"; 1.0000004 formats as "1", three floats away (.NET
// does the same). What must hold is that the text is the value rounded to seven significant digits
// and reads back as the float nearest to it (as the C library rounds).
void CheckFloat(float value) {
    const std::string formatted = FormatFloat(value);
    const std::optional<float> again = ParseFloat(formatted);
    if (!again || !SameFloat(*again, std::strtof(formatted.c_str(), nullptr)))
        std::abort();
    if (!std::isfinite(value) || value == 0.0f) {
        if (!SameFloat(*again, value))
            std::abort();
        return;
    }
    const double exact = value;
    const double halfUnit = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 6.0);
    if (std::fabs(std::strtod(formatted.c_str(), nullptr) - exact) > halfUnit * (1.0 + 1e-9))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<float> value = ParseFloat(text))
        CheckFloat(*value);
    // Fifteen digits are what a double is sure to keep (DBL_DIG), so its text is stable.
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
