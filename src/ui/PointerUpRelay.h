// Tells a handler when the pointer that pressed this control is let go (a slider whose change
// should apply once the drag ends).
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Verdane {

class PointerUpRelay : public engine::Component, public engine::IPointerUpHandler {
public:
    std::function<void()> fnOnUp;
    void OnPointerUp(engine::PointerEventData&) override {
        if (fnOnUp) fnOnUp();
    }
};

} // namespace Verdane
