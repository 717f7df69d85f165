// The catalogue's pages and the kinds of its cards.
#pragma once

namespace Verdane {

enum class StoreLayout { POTS = 0, DECORATIONS = 1, TREES = 2, NEUTRAL = 3, NONE = 4 };

enum class StoreCardType { POT = 0, DECORATION = 1, TREE = 2 };

} // namespace Verdane
