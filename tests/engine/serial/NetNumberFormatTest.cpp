// Number text forms against values written by a real .NET runtime, and parsing that ignores the locale.
#include "engine/serial/NetNumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale.h>
#include <sstream>

namespace engine {
namespace {

struct FloatRow {
    // The float is kept as its bit pattern, so the input is exact and does not depend on the
    // parsing under test.
    uint32_t bits;
    std::string text;
};

// Each row holds hexadecimal bits, a tab and the expected text; blank lines and those starting
// with # are skipped. A file that cannot be opened gives an empty table.
std::vector<FloatRow> ReadFloatTable() {
    std::ifstream in(std::string(VERDANE_TESTDATA_DIR) + "/float_g7_shared.tsv");
    std::vector<FloatRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        rows.push_back(
            {static_cast<uint32_t>(std::stoul(line.substr(0, tab), nullptr, 16)), line.substr(tab + 1)});
    }
    return rows;
}

TEST(NetNumberFormat, FloatMatchesEveryReferenceRow) {
    const std::vector<FloatRow> rows = ReadFloatTable();
    // The fixed count stops a missing or shortened table from passing with nothing compared.
    ASSERT_EQ(rows.size(), 600u);
    for (const FloatRow& row : rows)
        EXPECT_EQ(FormatFloat(std::bit_cast<float>(row.bits)), row.text) << std::hex << row.bits;
}

TEST(NetNumberFormat, FloatTextReadsBackToTheSameFloatWithinSevenDigits) {
    for (const FloatRow& row : ReadFloatTable()) {
        const float value = std::bit_cast<float>(row.bits);
        const std::optional<float> parsed = ParseFloat(row.text);
        ASSERT_TRUE(parsed) << row.text;
        // The text must survive the round trip exactly, but the value only nearly: seven digits
        // cannot tell all floats apart, as with 1.00000012, which is written as 1.
        EXPECT_EQ(FormatFloat(*parsed), row.text);
        EXPECT_NEAR(*parsed, value, std::fabs(value) * 1e-6f) << row.text;
    }
}

TEST(NetNumberFormat, FloatFormsAtTheEdges) {
    // Seven significant digits are kept, and the exponent form takes over below 0.0001 and from
    // 10000000 up. Exact ties round away from zero, not to even: 1234568.5 becomes 1234569.
    // Negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {0.00001f, "1E-05"},
        {20000000.f, "2E+07"},
        {12345678.f, "1.234568E+07"},
        {-0.f, "0"},
        {0.f, "0"},
        {0.0001f, "0.0001"},
        {1234567.f, "1234567"},
        {9999999.f, "9999999"},
        {10000000.f, "1E+07"},
        {0.5f, "0.5"},
        {12.25f, "12.25"},
        {-1.5f, "-1.5"},
        {1234567.5f, "1234568"},
        {1234568.5f, "1234569"},
        {1.0078125f, "1.007813"},      // an exact tie after an even digit
        {16777205.f, "1.677721E+07"},  // the same among integers past seven digits
        {0.99999994f, "0.9999999"},
        {1.00000012f, "1"},
        {1e-45f, "1.401298E-45"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatFloat(value), text) << text;
}

// The quick reader of the game's own form must agree with parsing and formatting again, for the
// formatter's texts and for near misses of them (other valid forms of the same or a nearby value).
TEST(NetNumberFormat, GeneralFormReaderAgreesWithFormattingAgain) {
    // The slow definition of the form: the whole text must parse, and formatting the value must
    // give the very same text. So "1.50" fails, because 1.5 is written as "1.5", and "-0" fails
    // because it is written as "0".
    auto expected = [](const std::string& text, float& value) {
        float parsed = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error != std::errc() || end != text.data() + text.size() || FormatFloat(parsed) != text) return false;
        value = parsed;
        return true;
    };
    auto check = [&](const std::string& text) {
        float want = 0.0f, got = 0.0f;
        const bool form = expected(text, want);
        ASSERT_EQ(ParseGeneralFloat(text, got), form) << '"' << text << '"';
        if (form) {
            // Compared as bits because == would accept zeros of different sign and would reject
            // NaN against itself.
            ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << text;
        }
    };
    for (const char* text : {"0", "-0", "0.0", "00", "1.", ".5", "+1", "1.50", "01.5", "-0.5", "0.0001", "0.00001",
                             "1E-05", "1E+07", "10000000", "9999999", "1200", "1.2E+03", "NaN", "Infinity", "-Infinity",
                             "", "-", "1e5", "0.1", "0.10000001", "3.4028235E+38", "1 ", " 1", "1.2.3"})
        check(text);
    uint64_t state = 0x9e3779b97f4a7c15ull;
    // A generator with a fixed start, relying on unsigned wrap-around, so every run checks the
    // same texts and a failure can be repeated.
    auto next = [&] { return state = state * 6364136223846793005ull + 1442695040888963407ull; };
    // The top 24 bits divided by 2^24 give a fraction from 0 up to but not including 1, held
    // exactly by a float; it is then scaled by a power of two from -30 to 29.
    for (int i = 0; i < 200000; ++i) {
        // Values of every scale the game writes, and beyond, in both signs.
        const float magnitude = std::ldexp(static_cast<float>(next() >> 40) / 16777216.0f, static_cast<int>(next() % 60) - 30);
        const std::string text = FormatFloat((next() & 1) ? -magnitude : magnitude);
        check(text);
        std::string longer = text + "1", last = text, shorter = text.substr(0, text.size() - 1);
        // Stops at 8 because raising a 9 would give a character that is not a digit. For "0.5" the
        // near misses are "0.51", "0.6", "0." and "00.5".
        if (!last.empty() && last.back() >= '0' && last.back() <= '8') ++last.back();
        check(longer);
        check(last);
        check(shorter);
        check("0" + text);
    }
}

TEST(NetNumberFormat, DoubleFixedAndTimeSpanForms) {
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    // Doubles keep fifteen significant digits, so 123456789012345 still fits in plain form while
    // 1e15, with sixteen, turns to an exponent.
    EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatDouble(1e15), "1E+15");
    EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(FormatDouble(-0.0), "0");
    EXPECT_EQ(FormatFixed(59.994, 2), "59.99");
    // 0.125 is exact in binary, so this is a true tie and it rounds away from zero. The next line
    // rounds to zero and must then drop its minus sign.
    EXPECT_EQ(FormatFixed(0.125, 2), "0.13");
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(FormatFixed(999.999, 2), "1000.00");
    EXPECT_EQ(FormatFixed(30, 0), "30");
    EXPECT_EQ(FormatTimeSpan(0), "00:00:00");
    // The unit is 100 nanoseconds, ten million to the second. The 90061 seconds of the next line
    // are one day, one hour, one minute and one second.
    EXPECT_EQ(FormatTimeSpan(12345678), "00:00:01.2345678");
    EXPECT_EQ(FormatTimeSpan(-(int64_t{90061} * 10000000)), "-1.01:01:01");
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
}

TEST(NetNumberFormat, ParseAcceptsInvariantFormsOnly) {
    // An empty optional marks text that must be refused. Too small a value becomes 0 (1e-60), but
    // too large a one (1e39) is refused and not turned into infinity. Spaces are allowed around
    // the number, not inside it.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.6", 0.6f},   {" 1 ", 1.f}, {"+2.5", 2.5f}, {"-3", -3.f},   {"1E-05", 1e-5f},
        {"2e+07", 2e7f}, {".5", 0.5f}, {"5.", 5.f},    {"1e-60", 0.f}, {"Infinity", INFINITY},
        {"", {}},        {"  ", {}},   {"1,5", {}},    {"0x10", {}},   {"1e", {}},
        {"inf", {}},     {"nan", {}},  {"1e39", {}},   {"--1", {}},    {"1.2.3", {}},
        {"+", {}},       {".", {}},    {"1 2", {}},    {"e5", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseFloat(text), expected) << '"' << text << '"';
    // Kept out of the table because NaN never equals itself.
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
    EXPECT_EQ(ParseDouble("1.4"), 1.4);
}

TEST(NetNumberFormat, ParseIntAndBool) {
    // Both ends of the 32-bit range are read, and one past the upper end is refused instead of
    // wrapping round.
    const std::pair<const char*, std::optional<int32_t>> ints[] = {
        {"7", 7},
        {"-1", -1},
        {" +12 ", 12},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", {}},
        {"1.0", {}},
        {"", {}},
        {"+-1", {}},
        {"-+1", {}},
        {"- 1", {}},
        {"0x7", {}},
    };
    for (const auto& [text, expected] : ints)
        EXPECT_EQ(ParseInt(text), expected) << '"' << text << '"';
    // Case and surrounding white space do not matter, including the carriage return left by a
    // Windows line ending, but numbers do not stand for truth values.
    const std::pair<const char*, std::optional<bool>> bools[] = {
        {"True", true}, {"False", false}, {"true", true}, {" FALSE\r", false},
        {"1", {}},      {"Tru", {}},      {"", {}},
    };
    for (const auto& [text, expected] : bools)
        EXPECT_EQ(ParseBool(text), expected) << '"' << text << '"';
}

// Switches the process to a comma-decimal locale: an installed one, or one compiled into a temporary
// folder when the machine has none (minimal containers ship only C and POSIX).
bool UseCommaDecimalLocale(std::string& scratch) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        // The name alone is not enough: the locale counts only if its decimal point really is a
        // comma.
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",")
            return true;
    }
    // A writable array, since mkdtemp replaces the six X characters in place with the name it
    // chose.
    char folder[] = "/tmp/verdane-locale-XXXXXX";
    if (!::mkdtemp(folder))
        return false;
    // Set before the compile step, so the caller removes the folder even when localedef is missing
    // or fails.
    scratch = folder;
    const std::string command = "localedef -i de_DE -f UTF-8 " + scratch + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return false;
    // LOCPATH tells the C library where to look for locales. It is needed only during the
    // setlocale call and is removed straight after.
    setenv("LOCPATH", scratch.c_str(), 1);
    const bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return ok && std::string(std::localeconv()->decimal_point) == ",";
}

TEST(NetNumberFormat, ProcessLocaleDoesNotChangeForms) {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::string scratch;
    const bool switched = UseCommaDecimalLocale(scratch);
    if (switched) {
        EXPECT_EQ(FormatFloat(0.6f), "0.6");
        EXPECT_EQ(FormatFloat(12345678.f), "1.234568E+07");
        // These bits are exactly 487462.25, a tie at the seventh digit, so the rounding is checked
        // under the comma locale too.
        EXPECT_EQ(FormatFloat(std::bit_cast<float>(0x48ee04c8u)), "487462.3");
        EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
        EXPECT_EQ(FormatFixed(1.5, 1), "1.5");
        EXPECT_EQ(ParseFloat("0.6"), 0.6f);
        // The comma stays refused even though it is now the process's own decimal mark.
        EXPECT_EQ(ParseFloat("0,6"), std::nullopt);
    }
    // Restored whether or not the switch worked, and before the skip below, so later tests in this
    // process keep their locale.
    std::setlocale(LC_ALL, previous.c_str());
    if (!scratch.empty())
        std::filesystem::remove_all(scratch);
    if (!switched)
        GTEST_SKIP() << "no comma-decimal locale available";
}

} // namespace
} // namespace engine
