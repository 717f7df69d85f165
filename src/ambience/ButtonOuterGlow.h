// A glow behind a control while a pointer is down on it (and the control takes presses).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
}

namespace Verdane {

class ButtonOuterGlow : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    /// None: the first image below the control that is not the control's own.
    engine::Weak<engine::Image> oGlowImage;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Start() override;

private:
    void Show(bool a_bOn);
    bool bFound = false;
};

} // namespace Verdane
