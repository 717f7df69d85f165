// Seam: an interface control that can be made non-interactive (interface toolkit).
#pragma once

#include "engine/scene/Component.h"

namespace Verdane::Seams {

class Selectable : public engine::Component {
public:
    bool interactable = true;
};

} // namespace Verdane::Seams
