// Sets the slider on its object from a handler; the slider keeps to its limits and notifies.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Slider;
}

namespace TarnwickCore {

class SliderActions : public engine::Component {
public:
    engine::Slider* ThisSlider();
    void SetValue(float a_value);

private:
    engine::Weak<engine::Slider> thisSlider;
};

} // namespace TarnwickCore
