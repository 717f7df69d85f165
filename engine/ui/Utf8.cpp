/*
 * Converts between UTF-8 bytes and code points. Decode reads a lead byte, checks that its
 * continuation bytes are present and marked as such, and joins their six-bit groups; Encode does
 * the reverse, one code point at a time.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

std::u32string Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool ok = extra > 0 && i + extra <= s.size() - 1;
        // The mask keeps the lead byte's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t cp = ok ? (c & (0x3F >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so E2 82 41 gives U+FFFD twice, then
        // the letter A.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string Encode(char32_t c) {
    std::string o;
    if (c < 0x80) {
        o += static_cast<char>(c);
    } else if (c < 0x800) {
        o += static_cast<char>(0xC0 | (c >> 6));
        o += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        o += static_cast<char>(0xE0 | (c >> 12));
        o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        o += static_cast<char>(0xF0 | (c >> 18));
        o += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o += static_cast<char>(0x80 | (c & 0x3F));
    }
    return o;
}

std::string Encode(const std::u32string& s) {
    std::string o;
    for (char32_t c : s) o += Encode(c);
    return o;
}

} // namespace engine::utf8
