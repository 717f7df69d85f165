// Date text forms and calendar arithmetic. The day-count functions are the well-known civil-calendar
// algorithms, so no time zone or library calendar state is involved except in the *Local functions.
#include "engine/serial/DateFormat.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Century years are leap only when divisible by 400: 1900 has 365 days, 2000 has 366.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// C++ division truncates toward zero, which would put instants before the epoch on the wrong day.
// FloorDiv(-1, 86400) truncates to 0, then drops to -1 because the remainder is non-zero and the
// signs differ.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Field tokens and their width; a pattern position that starts none of these is a literal.
struct Token {
    std::string_view text;
    int width;
};
// TokenAt takes the first match, so "yyyy" must stay ahead of "yy" or a four-digit year would read
// as two short ones. Case separates "MM" (month) from "mm" (minute).
constexpr Token kTokens[] = {{"yyyy", 4}, {"yy", 2}, {"MM", 2}, {"dd", 2},
                             {"HH", 2},   {"hh", 2}, {"mm", 2}, {"ss", 2}};

const Token* TokenAt(std::string_view pattern, size_t i) {
    for (const Token& token : kTokens) {
        // substr clamps at the end of the pattern, so a short tail such as a lone "y" compares
        // unequal and becomes a literal.
        if (pattern.substr(i, token.text.size()) == token.text)
            return &token;
    }
    return nullptr;
}

int FieldValue(const DateTime& value, std::string_view token) {
    if (token == "yyyy")
        return value.year;
    if (token == "yy")
        return value.year % 100;
    if (token == "MM")
        return value.month;
    if (token == "dd")
        return value.day;
    if (token == "HH")
        return value.hour;
    // Hours 0 and 12 both give 12, and 13 gives 1.
    if (token == "hh")
        return value.hour % 12 == 0 ? 12 : value.hour % 12;
    if (token == "mm")
        return value.minute;
    // Only "ss" is left here. A token added to the table needs its own branch here and in
    // StoreField, or it would be treated as seconds.
    return value.second;
}

// Stores without range checks, leaving those to ParseDate's final validation. An "hh" above 12
// becomes 99 so that this validation rejects it. If a pattern repeats a field, the last one wins.
void StoreField(DateTime& out, std::string_view token, int number) {
    if (token == "yyyy")
        out.year = number;
    else if (token == "yy")
        out.year = number <= 29 ? 2000 + number : 1900 + number;
    else if (token == "MM")
        out.month = number;
    else if (token == "dd")
        out.day = number;
    else if (token == "HH")
        out.hour = number;
    else if (token == "hh")
        out.hour = number == 12 ? 0 : (number > 12 ? 99 : number);
    else if (token == "mm")
        out.minute = number;
    else
        out.second = number;
}

// Signs and spaces fail like any other non-digit. The widest token has four digits, so the sum
// cannot overflow an int.
std::optional<int> ReadDigits(std::string_view text, size_t at, int width) {
    if (at + static_cast<size_t>(width) > text.size())
        return std::nullopt;
    int number = 0;
    for (int k = 0; k < width; ++k) {
        const char c = text[at + static_cast<size_t>(k)];
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

bool IsValidDateTime(const DateTime& v) {
    // The month is checked before DaysInMonth uses it as an index.
    if (v.year < 1 || v.year > 9999 || v.month < 1 || v.month > 12)
        return false;
    if (v.day < 1 || v.day > DaysInMonth(v.year, v.month))
        return false;
    return v.hour >= 0 && v.hour < 24 && v.minute >= 0 && v.minute < 60 && v.second >= 0 && v.second < 60;
}

std::string FormatDate(const DateTime& value, std::string_view pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const Token* token = TokenAt(pattern, i);
        if (!token) {
            out.push_back(pattern[i++]);
            continue;
        }
        char buffer[16];
        // The width is a minimum, so a year above 9999 prints all its digits.
        std::snprintf(buffer, sizeof buffer, "%0*d", token->width, FieldValue(value, token->text));
        out += buffer;
        i += token->text.size();
    }
    return out;
}

std::optional<DateTime> ParseDate(std::string_view text, std::string_view pattern) {
    // Fields the pattern leaves out keep the defaults, 0001-01-01 00:00:00, so a time-only pattern
    // can still pass validation.
    DateTime out;
    size_t at = 0;
    for (size_t i = 0; i < pattern.size();) {
        const Token* token = TokenAt(pattern, i);
        if (!token) {
            if (at >= text.size() || text[at] != pattern[i])
                return std::nullopt;
            ++at;
            ++i;
            continue;
        }
        const std::optional<int> number = ReadDigits(text, at, token->width);
        if (!number)
            return std::nullopt;
        StoreField(out, token->text, *number);
        at += static_cast<size_t>(token->width);
        i += token->text.size();
    }
    if (at != text.size() || !IsValidDateTime(out))
        return std::nullopt;
    return out;
}

int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t monthIndex = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before each month counted from March: 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    const int64_t dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146097 days, and 719468 moves day zero from 0000-03-01 to 1970-01-01. For
    // that date, era 4 gives 584388 and dayOfEra is 135080, which sum to 719468, so the result is
    // 0.
    return era * 146097 + dayOfEra - 719468;
}

int64_t ToUnixSecondsUtc(const DateTime& v) {
    return DaysFromCivil(v.year, v.month, v.day) * 86400 + v.hour * 3600 + v.minute * 60 + v.second;
}

DateTime FromUnixSecondsUtc(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, 86400);
    // Never negative, thanks to the floored day: -1 second gives day -1 and second 86399, which is
    // 1969-12-31 23:59:59.
    const int64_t secondOfDay = seconds - days * 86400;
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. On the era's last day, 146096, the terms
    // give 146096 - 100 + 4 - 1 = 145999, so year 399; without the last term it would be 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    DateTime out;
    out.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    out.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // Reads out.month, so the month must be set first. January and February move back to the next
    // civil year.
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
    out.hour = static_cast<int>(secondOfDay / 3600);
    out.minute = static_cast<int>(secondOfDay / 60 % 60);
    out.second = static_cast<int>(secondOfDay % 60);
    return out;
}

std::optional<int64_t> ToUnixSecondsLocal(const DateTime& v) {
    // mktime would normalise an impossible date, such as turning April 31 into May 1, instead of
    // rejecting it.
    if (!IsValidDateTime(v))
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = v.year - 1900;
    fields.tm_mon = v.month - 1;
    fields.tm_mday = v.day;
    fields.tm_hour = v.hour;
    fields.tm_min = v.minute;
    fields.tm_sec = v.second;
    // A negative value makes mktime work out whether daylight saving applies; zero would claim
    // standard time.
    fields.tm_isdst = -1;
    // mktime reports failure as -1, which is also a real instant; the day-of-year field it fills in
    // tells the two apart.
    fields.tm_yday = -1;
    const std::time_t result = std::mktime(&fields);
    if (result == static_cast<std::time_t>(-1) && fields.tm_yday == -1)
        return std::nullopt;
    return static_cast<int64_t>(result);
}

DateTime FromUnixSecondsLocal(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    // If the C library cannot convert the instant, the result is in UTC, not local time.
    if (!localtime_r(&t, &fields))
        return FromUnixSecondsUtc(seconds);
    return DateTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                    fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

// Each day counts as 86400 seconds, so a daylight-saving change between two local times is not
// seen: 01:00 to 04:00 is always 10800.
int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    return ToUnixSecondsUtc(to) - ToUnixSecondsUtc(from);
}

DateTime NowLocal() {
    return FromUnixSecondsLocal(static_cast<int64_t>(std::time(nullptr)));
}

} // namespace engine
