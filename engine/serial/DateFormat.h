// Fixed-digit date and time text forms and calendar arithmetic, free of locale and calendar settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A Gregorian calendar date and time of day, without a zone; whether it is local or UTC is the
/// caller's knowledge.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const DateTime&) const = default;
};

/// True for a real calendar date in years 1 to 9999 with a valid time of day.
bool IsValidDateTime(const DateTime& value);

/// Formats with a custom pattern: "yyyy" (four-digit year), "yy" (year mod 100), "MM", "dd", "HH"
/// (24-hour), "hh" (12-hour, 12 for noon and midnight, no marker), "mm", "ss", all zero-padded to two
/// digits; every other character is copied as it is. "yyyy-MM-dd-HH-mm-ss" gives 2019-07-04-18-05-09.
std::string FormatDate(const DateTime& value, std::string_view pattern);

/// The exact inverse of FormatDate: every field must have exactly its digits, literals must match,
/// nothing may precede or follow, and the result must be a valid date. A two-digit year reads as
/// 2000-2029 for 00-29 and 1930-1999 otherwise; "hh" without a marker reads 12 as hour 0.
std::optional<DateTime> ParseDate(std::string_view text, std::string_view pattern);

/// Days since 1970-01-01 of a proleptic Gregorian date (negative before).
int64_t DaysFromCivil(int year, int month, int day);

/// Whole seconds since the epoch of a UTC date, and back.
int64_t ToUnixSecondsUtc(const DateTime& value);
DateTime FromUnixSecondsUtc(int64_t seconds);

/// The same in the process's local time zone (daylight saving included). A local time that falls in
/// a daylight-saving gap is moved forward as the C library does.
std::optional<int64_t> ToUnixSecondsLocal(const DateTime& value);
DateTime FromUnixSecondsLocal(int64_t seconds);

/// Seconds from `from` to `to`, both read as dates of the same clock.
int64_t SecondsBetween(const DateTime& from, const DateTime& to);

/// The current local date and time, to the second.
DateTime NowLocal();

} // namespace engine
