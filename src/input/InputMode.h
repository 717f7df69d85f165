// The player's tool modes and the kinds of object a press can select.
#pragma once

namespace Verdane {

enum class InputMode { Growth = 0, Prune = 1, Water = 2 };

enum class ObjectType { None = 0, Branch = 1, Decoration = 2, Weed = 3 };

} // namespace Verdane
