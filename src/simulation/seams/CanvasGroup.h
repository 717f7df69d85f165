// Seam: an interface group (opacity, interactable) of the interface toolkit.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane::Seams {

class CanvasGroup : public engine::Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
};

} // namespace Verdane::Seams
