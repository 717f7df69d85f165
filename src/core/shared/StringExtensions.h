// String helpers that follow the platform's Unicode character classes.
#pragma once

#include <string>

namespace TarnwickCore {

class StringExtensions {
public:
    StringExtensions() = delete;

    /// A copy of the UTF-8 text without white space: the tab-to-carriage-return controls, U+0085, and the
    /// space, line and paragraph separators (U+0020, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
    /// U+202F, U+205F, U+3000). Bytes that are not valid UTF-8 are kept as they are.
    static std::string RemoveWhitespace(const std::string& a_sText);
    static bool IsWhiteSpace(char32_t a_c);
};

} // namespace TarnwickCore
