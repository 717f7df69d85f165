// UTF-8 to code points and back; malformed bytes become U+FFFD instead of stopping.
#pragma once

#include <string>

namespace engine::utf8 {

std::u32string Decode(const std::string& s);
std::string Encode(const std::u32string& s);
std::string Encode(char32_t c);

} // namespace engine::utf8
