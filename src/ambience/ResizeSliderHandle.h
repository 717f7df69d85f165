// Makes a slider's handle a square as thick as the slider and pads the areas of the handle and the
// fill by half a handle, so the handle's centre reaches both ends and never overhangs them.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class ResizeSliderHandle : public engine::Component {
protected:
    void Start() override;
};

} // namespace Verdane
