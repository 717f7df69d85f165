// A control that notifies onClick when a press is released over it while it is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // As a click would, for keyboard shortcuts and scripts.
    void Press();
};

} // namespace engine
