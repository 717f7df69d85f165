// Number forms of the game's files. std::to_chars and std::from_chars are exact and never consult the
// locale, so the process locale cannot change what is written or read.
#include "engine/serial/NetNumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Floats: seven digits from exact integer arithmetic. A float is M * 2^E with M below 2^24, so the
// value scaled to seven integer digits is a fraction whose numerator fits in 128 bits and whose
// denominator is a power of two (small values) or of ten (values of 10^7 and more). The remainder
// then says exactly whether the value is below, on or above the halfway point.
using Wide = unsigned __int128;

constexpr int kFloatDigits = 7;
constexpr uint32_t kSevenDigitFloor = 1000000;
constexpr uint32_t kSevenDigitCeiling = 10000000;

template <int Base, int Count> constexpr std::array<Wide, Count> WidePowers() {
    std::array<Wide, Count> out{};
    Wide p = 1;
    for (int i = 0; i < Count; ++i, p *= Base)
        out[static_cast<size_t>(i)] = p;
    return out;
}
constexpr std::array<Wide, 52> kPowersOfFive = WidePowers<5, 52>(); // 5^51 scales the smallest float
constexpr std::array<Wide, 39> kPowersOfTen = WidePowers<10, 39>();
constexpr int kNarrowPowerOfFive = 17; // 5^17 times a 24-bit mantissa still fits in 64 bits

struct SevenDigits {
    uint32_t digits = 0; // kSevenDigitFloor..kSevenDigitCeiling - 1 once rounded
    int exponent = 0;    // decimal exponent of the first digit
};

// The value times 10^(6 - exponent), cut to an integer, and how the dropped part compares with one
// half: negative below, zero on it, positive above.
struct Scaled {
    Wide whole = 0;
    int versusHalf = -1;
};

int Compare(Wide a, Wide b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

Scaled ScaleToSevenDigits(uint32_t mantissa, int binaryExponent, int exponent) {
    const int k = kFloatDigits - 1 - exponent;
    if (k < 0) {
        // Only values of 10^7 and more land here, and those are integers (binaryExponent >= 0).
        const Wide value = Wide{mantissa} << binaryExponent;
        const Wide divisor = kPowersOfTen[static_cast<size_t>(-k)];
        const Wide remainder = value % divisor;
        return {value / divisor, remainder == 0 ? -1 : Compare(2 * remainder, divisor)};
    }
    const int shift = -(binaryExponent + k);
    if (k <= kNarrowPowerOfFive && shift > 0 && shift < 64) {
        // The usual coordinates and angles: everything fits in 64 bits.
        const uint64_t narrow = uint64_t{mantissa} * static_cast<uint64_t>(kPowersOfFive[static_cast<size_t>(k)]);
        const uint64_t remainder = narrow & ((uint64_t{1} << shift) - 1);
        const uint64_t half = uint64_t{1} << (shift - 1);
        return {narrow >> shift, remainder == 0 ? -1 : (remainder < half ? -1 : (remainder > half ? 1 : 0))};
    }
    const Wide numerator = Wide{mantissa} * kPowersOfFive[static_cast<size_t>(k)];
    if (shift <= 0)
        return {numerator << -shift, -1};
    const Wide remainder = numerator & ((Wide{1} << shift) - 1);
    return {numerator >> shift, remainder == 0 ? -1 : Compare(remainder, Wide{1} << (shift - 1))};
}

// A finite, non-zero magnitude M * 2^E rounded to seven significant digits, halfway cases away
// from zero.
SevenDigits RoundToSevenDigits(uint32_t mantissa, int binaryExponent) {
    const int log2Floor = binaryExponent + std::bit_width(mantissa) - 1;
    // floor(log2Floor * log10(2)): at most one below the decimal exponent of the value.
    int exponent = (log2Floor * 78913) >> 18;
    Scaled scaled = ScaleToSevenDigits(mantissa, binaryExponent, exponent);
    if (scaled.whole >= kSevenDigitCeiling)
        scaled = ScaleToSevenDigits(mantissa, binaryExponent, ++exponent);
    SevenDigits out{static_cast<uint32_t>(scaled.whole), exponent};
    if (scaled.versusHalf >= 0 && ++out.digits == kSevenDigitCeiling) {
        out.digits = kSevenDigitFloor;
        ++out.exponent;
    }
    return out;
}

// A byte loop: for these few characters it beats a call to memmove.
char* CopyChars(const char* first, const char* last, char* out) {
    while (first != last)
        *out++ = *first++;
    return out;
}

// Writes "[-]digits" in the general form into `out` (room for 13 characters) and returns the end.
char* WriteGeneralForm(char* out, bool negative, uint32_t digits, int exponent) {
    char text[8];
    while (digits % 10 == 0)
        digits /= 10;
    const auto printed = std::to_chars(text, text + sizeof text, digits);
    const int count = static_cast<int>(printed.ptr - text);
    if (negative)
        *out++ = '-';
    if (exponent <= -5 || exponent >= kFloatDigits) {
        *out++ = text[0];
        if (count > 1) {
            *out++ = '.';
            out = CopyChars(text + 1, printed.ptr, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        *out++ = static_cast<char>('0' + magnitude / 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
        return out;
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        return CopyChars(text, printed.ptr, out);
    }
    const int integerDigits = exponent + 1;
    if (count <= integerDigits) {
        out = CopyChars(text, printed.ptr, out);
        return std::fill_n(out, integerDigits - count, '0');
    }
    out = CopyChars(text, text + integerDigits, out);
    *out++ = '.';
    return CopyChars(text + integerDigits, printed.ptr, out);
}

constexpr int kDoubleExactDigits = 800;

struct DecimalDigits {
    std::string digits; // significant digits, no trailing zeros; empty for zero
    int exponent = 0;   // decimal exponent of the first digit
};

// Splits printf's "d.ddde[+-]xx" into digits and exponent.
DecimalDigits SplitScientific(const char* text) {
    DecimalDigits out;
    const char* p = text;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9')
            out.digits.push_back(*p);
    }
    if (*p == 'e')
        out.exponent = std::atoi(p + 1);
    return out;
}

void StripTrailingZeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Keeps `keep` significant digits of an exact expansion, rounding halfway cases away from zero.
void RoundAwayFromZero(DecimalDigits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up)
        return;
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i)
        d.digits[static_cast<size_t>(i)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
        return;
    }
    d.digits.insert(d.digits.begin(), '1');
    d.digits.resize(static_cast<size_t>(std::max(keep, 1)));
    ++d.exponent;
}

// The exact decimal expansion of a finite value; `digits` must cover its longest expansion (112
// significant digits for a float, 767 for a double), beyond which printf only adds zeros.
DecimalDigits ExactDigits(double magnitude, int digits) {
    static thread_local char buffer[1100];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, digits);
    *result.ptr = '\0';
    return SplitScientific(buffer);
}

// True when the digits after the kept ones are a 5 followed only by zeros.
bool LooksLikeTie(const DecimalDigits& d, int precision) {
    const auto kept = static_cast<size_t>(precision);
    if (d.digits.size() <= kept || d.digits[kept] != '5')
        return false;
    return d.digits.find_first_not_of('0', kept + 1) == std::string::npos;
}

DecimalDigits Printed(double magnitude, int digits) {
    char buffer[96];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, digits);
    *result.ptr = '\0';
    return SplitScientific(buffer);
}

// Correctly rounded to `precision` significant digits with halfway cases away from zero. printf
// rounds correctly but settles exact ties to even. A correctly rounded expansion with more digits than
// needed decides every case except one that prints as an exact tie: the value may be the tie itself or
// lie a hair to either side, so only then is the full expansion consulted. Most values are settled by
// one extra digit, nearly all of the rest by ten.
DecimalDigits RoundedDigits(double magnitude, int precision, int exactDigits) {
    DecimalDigits out = Printed(magnitude, precision);
    if (LooksLikeTie(out, precision)) {
        out = Printed(magnitude, precision + 10);
        if (LooksLikeTie(out, precision))
            out = ExactDigits(magnitude, exactDigits);
    }
    RoundAwayFromZero(out, precision);
    StripTrailingZeros(out);
    return out;
}

std::string PlainForm(const DecimalDigits& d) {
    std::string out;
    if (d.exponent < 0) {
        out.append("0.").append(static_cast<size_t>(-d.exponent - 1), '0').append(d.digits);
        return out;
    }
    const size_t integerDigits = static_cast<size_t>(d.exponent) + 1;
    if (d.digits.size() <= integerDigits)
        return out.append(d.digits).append(integerDigits - d.digits.size(), '0');
    return out.append(d.digits, 0, integerDigits).append(".").append(d.digits, integerDigits);
}

std::string ScientificForm(const DecimalDigits& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    out.append(exponent);
    return out;
}

std::string GeneralFormat(double value, int precision, int exactDigits) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return "0";
    const DecimalDigits d = RoundedDigits(std::fabs(value), precision, exactDigits);
    const bool plain = d.exponent > -5 && d.exponent < precision;
    std::string out = value < 0 ? "-" : "";
    out.append(plain ? PlainForm(d) : ScientificForm(d));
    return out;
}

std::string_view TrimSpace(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A validated decimal number, ready for from_chars (which takes no '+' and no words).
struct NumberText {
    bool negative = false;
    std::string body;          // digits, point, exponent; empty for the special words
    double special = 0;        // NaN or infinity when body is empty
    long adjustedExponent = 0; // rough decimal exponent of the leading non-zero digit
};

std::optional<NumberText> ScanNumber(std::string_view text) {
    text = TrimSpace(text);
    NumberText out;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        out.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        out.special = std::numeric_limits<double>::infinity();
        return out;
    }
    if (text == "NaN") {
        out.special = std::numeric_limits<double>::quiet_NaN();
        return out;
    }
    size_t i = 0;
    long leadPosition = 0; // digits before the point, counted from the first non-zero one
    bool seenNonZero = false, seenDigit = false;
    long zerosAfterPoint = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        seenDigit = true;
        seenNonZero = seenNonZero || text[i] != '0';
        leadPosition += seenNonZero ? 1 : 0;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            seenDigit = true;
            if (!seenNonZero && text[i] == '0')
                ++zerosAfterPoint;
            seenNonZero = seenNonZero || text[i] != '0';
        }
    }
    if (!seenDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        const bool expNegative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j >= text.size() || !IsDigit(text[j]))
            return std::nullopt;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 100000L);
        exponent = expNegative ? -exponent : exponent;
        i = j;
    }
    if (i != text.size())
        return std::nullopt;
    out.body = std::string(text);
    out.adjustedExponent = exponent + (leadPosition > 0 ? leadPosition - 1 : -zerosAfterPoint - 1);
    return out;
}

template <typename T> std::optional<T> ParseReal(std::string_view text) {
    const std::optional<NumberText> scanned = ScanNumber(text);
    if (!scanned)
        return std::nullopt;
    if (scanned->body.empty())
        return static_cast<T>(scanned->negative ? -scanned->special : scanned->special);
    T value{};
    const char* first = scanned->body.data();
    const char* last = first + scanned->body.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Below the smallest subnormal the value is zero; above the largest finite it is an error.
        if (scanned->adjustedExponent >= 0)
            return std::nullopt;
        value = 0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    if (std::isinf(value))
        return std::nullopt;
    return scanned->negative ? -value : value;
}

} // namespace

std::string FormatFloat(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t biasedExponent = (bits >> 23) & 0xffu;
    const uint32_t fraction = bits & 0x7fffffu;
    if (biasedExponent == 0xffu)
        return fraction != 0 ? "NaN" : (bits >> 31 ? "-Infinity" : "Infinity");
    if (biasedExponent == 0 && fraction == 0)
        return "0";
    const bool subnormal = biasedExponent == 0;
    const uint32_t mantissa = subnormal ? fraction : (fraction | 0x800000u);
    const int binaryExponent = subnormal ? -149 : static_cast<int>(biasedExponent) - 150;
    const SevenDigits rounded = RoundToSevenDigits(mantissa, binaryExponent);
    char text[32];
    char* end = WriteGeneralForm(text, (bits >> 31) != 0, rounded.digits, rounded.exponent);
    return std::string(text, end);
}

std::string FormatDouble(double value) {
    return GeneralFormat(value, 15, kDoubleExactDigits);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value))
        return GeneralFormat(value, 15, kDoubleExactDigits);
    decimals = std::clamp(decimals, 0, 99);
    DecimalDigits d = ExactDigits(std::fabs(value), kDoubleExactDigits);
    if (value == 0)
        d.digits.clear();
    RoundAwayFromZero(d, d.exponent + 1 + decimals);
    StripTrailingZeros(d);
    std::string integerPart = "0", fraction(static_cast<size_t>(decimals), '0');
    if (!d.digits.empty()) {
        const long integerDigits = d.exponent + 1;
        if (integerDigits > 0) {
            integerPart =
                d.digits.substr(0, static_cast<size_t>(std::min<long>(integerDigits, d.digits.size())));
            integerPart.append(static_cast<size_t>(std::max<long>(0, integerDigits - (long)d.digits.size())),
                               '0');
        }
        for (long k = 0; k < decimals; ++k) {
            const long index = integerDigits + k;
            if (index >= 0 && index < static_cast<long>(d.digits.size()))
                fraction[static_cast<size_t>(k)] = d.digits[static_cast<size_t>(index)];
        }
    }
    std::string out = value < 0 && !d.digits.empty() ? "-" : "";
    out.append(integerPart);
    if (decimals > 0)
        out.append(".").append(fraction);
    return out;
}

std::string FormatTimeSpan(int64_t ticks) {
    const bool negative = ticks < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t perSecond = 10000000;
    const uint64_t fraction = magnitude % perSecond;
    const uint64_t totalSeconds = magnitude / perSecond;
    const uint64_t days = totalSeconds / 86400;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    if (days > 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(
        buffer + n, sizeof buffer - n, "%02u:%02u:%02u", static_cast<unsigned>(totalSeconds / 3600 % 24),
        static_cast<unsigned>(totalSeconds / 60 % 60), static_cast<unsigned>(totalSeconds % 60));
    if (fraction > 0)
        std::snprintf(buffer + n, sizeof buffer - n, ".%07u", static_cast<unsigned>(fraction));
    return buffer;
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatInt(int64_t value) {
    return std::to_string(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

namespace {

// The exact test for any text: parse it, and compare with the float's own form.
bool GeneralFormByFormatting(std::string_view text, float& value) {
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || FormatFloat(parsed) != text)
        return false;
    value = parsed;
    return true;
}

constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr uint32_t kIntPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// For each decimal exponent of the plain form (-4 to 6), the highest binary exponent whose floats
// lie closer together than a unit of the seventh digit: below 2^23 * 10^(E - 6).
const std::array<int, 11>& FinerBinades() {
    static const std::array<int, 11> table = [] {
        std::array<int, 11> out{};
        for (int e = -4; e <= 6; ++e) {
            const double limit = 8388608.0 * std::pow(10.0, e - 6);
            const int floor = std::ilogb(limit);
            out[static_cast<size_t>(e + 4)] = std::ldexp(1.0, floor) == limit ? floor - 1 : floor;
        }
        return out;
    }();
    return table;
}

// Whether `digits` (`significant` of them, the first at 10^exponent) is what the formatter rounds
// `magnitude`, the float nearest to them, to. Where floats lie closer together than the seventh
// digit's unit, the nearest float to a seven-digit text always rounds back to it; elsewhere (the
// top of a decade, and just below a power of ten, where the seventh digit is a decade finer) the
// exact rounding decides.
bool RoundsToDigits(float magnitude, uint32_t digits, int significant, int exponent) {
    const uint32_t bits = std::bit_cast<uint32_t>(magnitude);
    const int biased = static_cast<int>((bits >> 23) & 0xffu);
    const bool powerOfTen = digits == kIntPowersOfTen[significant - 1];
    if (!powerOfTen && biased - 127 <= FinerBinades()[static_cast<size_t>(exponent + 4)])
        return true;
    const SevenDigits rounded = RoundToSevenDigits((bits & 0x7fffffu) | 0x800000u, biased - 150);
    return rounded.exponent == exponent && rounded.digits == digits * kIntPowersOfTen[kFloatDigits - significant];
}

// The plain form is read digit by digit: at most seven significant digits and at most ten after the
// point, so the digits make an integer below 2^24 and the point a power of ten that a float holds
// exactly, and one division rounds the value as a full parse does. Whether the text is the form of
// that value is then the digits and exponent the formatter would round it to, without writing it.
bool ParseGeneralForm(const char* p, const char* const end, float& value) {
    const std::string_view text(p, static_cast<size_t>(end - p));
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    const char* const integerStart = p;
    uint32_t digits = 0;
    int significant = 0;
    while (p != end && IsDigit(*p)) {
        if (++significant > kFloatDigits)
            return false;
        digits = digits * 10 + static_cast<uint32_t>(*p++ - '0');
    }
    const int integerDigits = static_cast<int>(p - integerStart);
    if (integerDigits == 0)
        return GeneralFormByFormatting(text, value); // "NaN", "Infinity" or no number at all
    if (integerDigits > 1 && *integerStart == '0')
        return false;
    if (digits == 0)
        significant = 0;
    int fractionDigits = 0, leadingZeros = 0;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        for (; p != end && IsDigit(*p); ++p, ++fractionDigits) {
            if (digits == 0 && *p == '0') {
                ++leadingZeros;
                continue;
            }
            if (++significant > kFloatDigits)
                return false;
            digits = digits * 10 + static_cast<uint32_t>(*p - '0');
        }
        if (p == fractionStart || p[-1] == '0')
            return false;
    }
    if (p != end)
        return GeneralFormByFormatting(text, value); // the exponent form
    if (digits == 0) {
        if (negative)
            return false; // negative zero is written "0"
        value = 0.0f;
        return true;
    }
    const int exponent = integerDigits > 1 || *integerStart != '0' ? integerDigits - 1 : -(leadingZeros + 1);
    if (exponent <= -5)
        return false; // written in the exponent form
    const float magnitude = static_cast<float>(digits) / kFloatPowersOfTen[fractionDigits];
    if (!RoundsToDigits(magnitude, digits, significant, exponent))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool ParseGeneralFloat(std::string_view text, float& value) {
    return ParseGeneralForm(text.data(), text.data() + text.size(), value);
}

bool ParseGeneralFloat(const char* text, float& value) {
    const char* end = text;
    // The texts are short: finding the end as the digits are read would save little.
    while (*end)
        ++end;
    return ParseGeneralForm(text, end, value);
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = TrimSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;
    // Magnitude in 64 bits so that -2147483648 reads and 2147483648 does not.
    int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimSpace(text);
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (c != b[i])
                return false;
        }
        return true;
    };
    if (equalsIgnoringCase(text, "true"))
        return true;
    if (equalsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

} // namespace engine
