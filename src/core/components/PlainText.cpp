/*
 * Filters and shortens text as code points, then encodes it again, so a cut can't split a
 * multi-byte character.
 */
#include "core/components/PlainText.h"

#include "engine/ui/Utf8.h"

namespace TarnwickCore {

std::string PlainText(const std::string& a_sText, size_t a_iMaxChars) {
    const std::u32string decoded = engine::utf8::Decode(a_sText);
    std::u32string kept;
    for (char32_t c : decoded) {
        const bool control = (c < 0x20 && c != U'\n') || (c >= 0x7F && c < 0xA0) || c == 0xFFFD;
        if (!control) kept.push_back(c);
    }
    if (kept.size() > a_iMaxChars) {
        // Leaves room for the dots: with a limit of 10, twelve characters become seven plus "...".
        kept.resize(a_iMaxChars > 3 ? a_iMaxChars - 3 : 0);
        kept += U"...";
    }
    std::string out;
    for (char32_t c : kept) out += engine::utf8::Encode(c);
    return out;
}

} // namespace TarnwickCore
