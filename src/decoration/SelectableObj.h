// Marks a scene object the player can take hold of and move about the pot.
#pragma once

#include "core/shared/BehaviourExtended.h"

namespace Verdane {

class SelectableObj : public TarnwickCore::BehaviourExtended {};

} // namespace Verdane
