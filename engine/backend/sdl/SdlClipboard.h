// The window system's clipboard through SDL (needs the video subsystem, which the window starts).
#pragma once

#include <string>

namespace engine {

bool SdlSetClipboardText(const std::string& text);

} // namespace engine
