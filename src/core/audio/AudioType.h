// The two kinds of sound group, and how a group picks which of its variations plays next.
#pragma once

namespace TarnwickCore {

enum class AudioType { SFX = 0, MUSIC = 1 };

enum class GroupSelectionType { ONLYFIRST = 0, RANDOM = 1, SHUFFLEBAG = 2, SERIES = 3 };

} // namespace TarnwickCore
