// Arrows at the ends of a slider that show there is more that way: the up arrow hides once the
// slider is at its top, the down arrow at its bottom (the options' scroll bars use it).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Graphic;
class Slider;
} // namespace engine

namespace Verdane {

class SliderArrows : public engine::Component {
public:
    engine::Weak<engine::Slider> mainSlider;
    engine::Weak<engine::Graphic> upArrow, downArrow;
    float upperThreshold = 0.99f;
    float lowerThreshold = 0.01f;

    /// Shows or hides the arrows for the slider's value now.
    void Refresh();

protected:
    void Start() override;
};

} // namespace Verdane
