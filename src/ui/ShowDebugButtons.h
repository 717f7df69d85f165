// A panel of debug buttons that a button shows and hides; it starts hidden.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
}

namespace Verdane {

class ShowDebugButtons : public engine::Component {
public:
    engine::Weak<engine::CanvasGroup> oButtonGroup;
    bool bButtonsOn = true;

    void UI_ToggleButtons();

protected:
    void Start() override { UI_ToggleButtons(); }
};

} // namespace Verdane
