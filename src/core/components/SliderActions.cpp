/*
 * Passes a value to the slider, which is looked up when none is held; without one, nothing
 * happens.
 */
#include "core/components/SliderActions.h"

#include "engine/ui/Slider.h"

namespace TarnwickCore {

engine::Slider* SliderActions::ThisSlider() {
    if (!thisSlider) thisSlider = GetComponent<engine::Slider>();
    return thisSlider.Get();
}

void SliderActions::SetValue(float a_value) {
    if (engine::Slider* s = ThisSlider()) s->SetValue(a_value);
}

} // namespace TarnwickCore
