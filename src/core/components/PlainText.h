// Text that comes from outside the game (a remote message, a tip, a popup) made safe to show:
// control characters go (line breaks stay), and it is cut to a number of characters.
#pragma once

#include <string>

namespace TarnwickCore {

/// At most a_iMaxChars code points; a cut text ends in "...". Invalid UTF-8 bytes are dropped.
std::string PlainText(const std::string& a_sText, size_t a_iMaxChars);

} // namespace TarnwickCore
