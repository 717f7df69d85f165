/*
 * Strips white space from UTF-8 text by decoding one code point at a time and copying the original
 * bytes of those it keeps. Where decoding fails, a single byte is copied and decoding resumes at
 * the next one.
 */
#include "core/shared/StringExtensions.h"

#include <cstddef>

namespace TarnwickCore {
namespace {
// Length of the UTF-8 sequence starting at i and its code point, or 0 when it is malformed.
size_t DecodeUtf8(const std::string& s, size_t i, char32_t& out) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The top bits of the lead byte give the length: 0xE3 >> 4 is 0xE, so three bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E3 80 80 goes from 0x3 to 0xC0 to 0x3000.
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    out = c;
    return length;
}
} // namespace

bool StringExtensions::IsWhiteSpace(char32_t a_c) {
    if (a_c == 0x20 || (a_c >= 0x09 && a_c <= 0x0D)) return true;
    if (a_c < 0x85) return false;
    if (a_c == 0x85 || a_c == 0xA0 || a_c == 0x1680) return true;
    if (a_c >= 0x2000 && a_c <= 0x200A) return true;
    return a_c == 0x2028 || a_c == 0x2029 || a_c == 0x202F || a_c == 0x205F || a_c == 0x3000;
}

std::string StringExtensions::RemoveWhitespace(const std::string& a_sText) {
    std::string out;
    out.reserve(a_sText.size());
    for (size_t i = 0; i < a_sText.size();) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(a_sText, i, c);
        if (length == 0) {
            out += a_sText[i++];
            continue;
        }
        if (!IsWhiteSpace(c)) out.append(a_sText, i, length);
        i += length;
    }
    return out;
}

} // namespace TarnwickCore
