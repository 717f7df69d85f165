// Clips everything drawn below this element to its rectangle; points outside it miss the
// children in hit tests too.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RectMask2D : public Component {};

} // namespace engine
