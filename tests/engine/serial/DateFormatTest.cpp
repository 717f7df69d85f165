// Fixed date forms used by file names and documents, and calendar conversions.
#include "engine/serial/DateFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

TEST(DateFormat, FormatsThePatternsTheFilesUse) {
    const DateTime morning{2019, 7, 4, 6, 15, 9};
    const DateTime evening{2019, 7, 4, 18, 5, 9};
    const DateTime midnight{2021, 12, 31, 0, 0, 0};
    EXPECT_EQ(FormatDate(evening, "yyyy-MM-dd-HH-mm-ss"), "2019-07-04-18-05-09");
    // hh is the 12-hour clock and the pattern has no morning or evening mark, so 06:15:09 and
    // 18:15:09 give the same text.
    EXPECT_EQ(FormatDate(morning, "yyMMdd_hhmmss_"), "190704_061509_");
    EXPECT_EQ(FormatDate(DateTime{2019, 7, 4, 18, 15, 9}, "yyMMdd_hhmmss_"), "190704_061509_");
    // On the 12-hour clock both midnight and noon are written as 12, never as 00.
    EXPECT_EQ(FormatDate(midnight, "yyyyMMddhhmmss"), "20211231120000");
    EXPECT_EQ(FormatDate(DateTime{2021, 12, 31, 12, 0, 0}, "hh"), "12");
    EXPECT_EQ(FormatDate(evening, "yyyyMMdd_HHmmss"), "20190704_180509");
    EXPECT_EQ(FormatDate(DateTime{5, 1, 2, 0, 0, 0}, "yyyy-MM-dd"), "0005-01-02");
}

TEST(DateFormat, ParseIsTheStrictInverse) {
    EXPECT_EQ(ParseDate("2019-07-04-18-05-09", "yyyy-MM-dd-HH-mm-ss"), (DateTime{2019, 7, 4, 18, 5, 9}));
    EXPECT_EQ(ParseDate("2024-02-29", "yyyy-MM-dd"), (DateTime{2024, 2, 29}));
    // A 12 under hh reads back as hour 0, since without a mark the text is taken as the morning
    // half. Formatting and parsing with this pattern therefore loses the afternoon.
    EXPECT_EQ(ParseDate("190704_121509_", "yyMMdd_hhmmss_"), (DateTime{2019, 7, 4, 0, 15, 9}));
    // Two-digit years are split between centuries: 19 above means 2019, while 30 here means 1930.
    EXPECT_EQ(ParseDate("300101", "yyMMdd"), (DateTime{1930, 1, 1}));
    // Among these are a leap day in a common year, months 13 and 0, a missing leading zero, stray
    // spaces, other separators, a cut-off text and year zero. None may be repaired or rolled over.
    const char* bad[] = {"2023-02-29", "2019-13-01",  "2019-00-10", "2019-7-04", "2019-07-04 ", " 2019-07-04",
                         "2019/07/04", "20190-07-04", "2019-07-0x", "",          "2019-07",     "0000-01-01"};
    for (const char* text : bad)
        EXPECT_EQ(ParseDate(text, "yyyy-MM-dd"), std::nullopt) << text;
    EXPECT_EQ(ParseDate("2019-07-04-24-00-00", "yyyy-MM-dd-HH-mm-ss"), std::nullopt);
    EXPECT_EQ(ParseDate("2019-07-04-23-60-00", "yyyy-MM-dd-HH-mm-ss"), std::nullopt);
    EXPECT_EQ(ParseDate("190704_131509_", "yyMMdd_hhmmss_"), std::nullopt);
}

TEST(DateFormat, UtcConversionRoundTripsAcrossTheCalendar) {
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(ToUnixSecondsUtc(DateTime{2019, 7, 4, 18, 5, 9}), 1562263509);
    // One second before the epoch belongs to the previous day, so the day count has to round down;
    // rounding towards zero would land on day 0.
    EXPECT_EQ(FromUnixSecondsUtc(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
    EXPECT_EQ(FromUnixSecondsUtc(951782400), (DateTime{2000, 2, 29, 0, 0, 0}));
    // The odd step of 37 days, 1 hour, 1 minute and 11 seconds keeps shifting the date and the
    // time of day, covering years 1 to 9999 in just under a hundred thousand checks.
    for (int64_t s = ToUnixSecondsUtc(DateTime{1, 1, 1}); s < ToUnixSecondsUtc(DateTime{9999, 12, 31});
         s += 86400 * 37 + 3671)
        ASSERT_EQ(ToUnixSecondsUtc(FromUnixSecondsUtc(s)), s);
    EXPECT_EQ(SecondsBetween(DateTime{2019, 7, 1, 23, 0, 0}, DateTime{2019, 7, 2, 1, 0, 0}), 7200);
}

// Local conversion follows TZ, including a daylight-saving change in the middle of the range.
TEST(DateFormat, LocalConversionFollowsTheTimeZone) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. The pointer itself is still
    // tested for null later, so a variable that was unset is unset again and not left empty.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const DateTime summer{2019, 7, 4, 18, 5, 9};
    const std::optional<int64_t> seconds = ToUnixSecondsLocal(summer);
    ASSERT_TRUE(seconds);
    // Without zone data the C library treats the name as UTC, and the two conversions agree. The
    // zone is put back before the skip, because GTEST_SKIP leaves the test.
    if (*seconds == ToUnixSecondsUtc(summer)) {
        previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
        tzset();
        GTEST_SKIP() << "no zone database";
    }
    EXPECT_EQ(*seconds, ToUnixSecondsUtc(summer) - 7200);
    EXPECT_EQ(FromUnixSecondsLocal(*seconds), summer);
    // In January the zone is one hour ahead of UTC, not two, so 18:05:09 local is 17:05:09.
    EXPECT_EQ(*ToUnixSecondsLocal(DateTime{2019, 1, 4, 18, 5, 9}),
              ToUnixSecondsUtc(DateTime{2019, 1, 4, 17, 5, 9}));
    // An impossible date is refused, where plain mktime would roll it into March.
    EXPECT_EQ(ToUnixSecondsLocal(DateTime{2019, 2, 30}), std::nullopt);
    previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace engine
