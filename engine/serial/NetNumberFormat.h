// Culture-invariant number and boolean text forms shared by every file the game writes or reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A 32-bit float in the general format with at most 7 significant digits: correctly rounded from the
/// exact binary value (halfway cases away from zero), trailing zeros dropped, plain notation for
/// decimal exponents -5 < E < 7, otherwise "d.dddE+XX". Negative zero is "0"; "NaN", "Infinity",
/// "-Infinity" for the special values.
std::string FormatFloat(float value);

/// The same form for a double with at most 15 significant digits; plain for -5 < E < 15.
std::string FormatDouble(double value);

/// Fixed-point text with exactly `decimals` digits after the point (the "F2" form of frame-rate
/// readouts), halfway cases away from zero.
std::string FormatFixed(double value, int decimals);

/// Elapsed time in the constant time-span form "[-][d.]hh:mm:ss[.fffffff]" from 100 ns ticks.
std::string FormatTimeSpan(int64_t ticks);

/// "True" or "False".
std::string FormatBool(bool value);

/// Decimal digits with a leading "-" when negative.
std::string FormatInt(int64_t value);

/// Parses an invariant-culture decimal number: surrounding white space, an optional sign, digits
/// with an optional point, an optional exponent; also "NaN", "Infinity", "-Infinity". Values beyond
/// the float range are rejected; values below it read as zero. Never depends on the process locale.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// True, with the value, when text is exactly FormatFloat's form of some float (the form every file
/// this game writes holds); false for any other text, other valid forms of a number included. Far
/// cheaper than parsing and formatting again, for reading large files written by the game.
bool ParseGeneralFloat(std::string_view text, float& value);
bool ParseGeneralFloat(const char* text, float& value); // NUL-terminated

/// Surrounding white space, an optional sign and decimal digits that fit in 32 bits.
std::optional<int32_t> ParseInt(std::string_view text);

/// "True" or "False" in any letter case, surrounded by optional white space.
std::optional<bool> ParseBool(std::string_view text);

} // namespace engine
