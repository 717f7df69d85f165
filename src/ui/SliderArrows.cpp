/*
 * Refreshes both arrows once at the start and again on each slider change.
 */
#include "ui/SliderArrows.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace Verdane {

void SliderArrows::Start() {
    if (engine::Slider* s = mainSlider.Get()) s->onValueChanged.AddListener([this](float) { Refresh(); });
    Refresh();
}

void SliderArrows::Refresh() {
    const engine::Slider* s = mainSlider.Get();
    if (!s) return;
    // With the default thresholds, 0.995 hides the up arrow, 0.005 the down arrow, and 0.5 shows
    // both.
    const float v = s->value();
    // Only the opacity changes; the arrows keep their colour.
    if (engine::Graphic* up = upArrow.Get()) up->color.a = v >= upperThreshold ? 0.0f : 1.0f;
    if (engine::Graphic* down = downArrow.Get()) down->color.a = v <= lowerThreshold ? 0.0f : 1.0f;
}

} // namespace Verdane
