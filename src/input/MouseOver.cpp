#include "input/MouseOver.h"

namespace Verdane {

void MouseOver::Start() {
    if (oThisMaskableGraphic.getColour) oOriginalColour = oThisMaskableGraphic.getColour();
}

void MouseOver::OnPointerEnter() {
    bMouseOver = true;
    // Coming back within the hold-over must not let the pending countdown clear the flag.
    iMouseOffIn = 0;
    Tint(oChangeColour);
}

void MouseOver::OnPointerExit() {
    Tint(oOriginalColour);
    iMouseOffIn = kHoldOverFrames;
}

void MouseOver::Update() {
    if (iMouseOffIn <= 0) return;
    if (--iMouseOffIn == 0) bMouseOver = false;
}

void MouseOver::Tint(const engine::Color& c) {
    if (oThisMaskableGraphic.setColour) oThisMaskableGraphic.setColour(c);
}

} // namespace Verdane
