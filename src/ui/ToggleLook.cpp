/*
 * Copies the toggle's state to the tints and knob every frame, whatever changed it.
 */
#include "ui/ToggleLook.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Verdane {

void ToggleLook::Apply() {
    const engine::Toggle* t = toggle.Get();
    if (!t) return;
    const bool on = t->isOn();
    for (const Tint& tint : tints)
        if (engine::Graphic* g = tint.graphic.Get()) g->color = on ? tint.on : tint.off;
    if (engine::RectTransform* k = knob.Get()) {
        const float x = on ? fKnobOnX : fKnobOffX;
        // Both anchors share one x, so the knob moves without stretching sideways.
        k->SetAnchors({x, k->anchorMin.y}, {x, k->anchorMax.y});
    }
}

} // namespace Verdane
