// Seam: the current species' bark colours (leaves-and-species module). Branches read them when
// they initialise; until materials exist they only keep them.
#pragma once

#include "engine/math/Color.h"

namespace Verdane::Seams {

class TreeTypeManager {
public:
    static inline engine::Color cBranch1{0.36f, 0.25f, 0.17f, 1.0f};
    static inline engine::Color cBranch2{0.47f, 0.35f, 0.24f, 1.0f};
};

} // namespace Verdane::Seams
