// Shows a toggle's state beyond its mark: recolours graphics (a chosen chip's label turns light on
// its dark mark, keeping its contrast) and slides a switch's knob from one end of its track to the
// other.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Graphic;
class RectTransform;
class Toggle;
} // namespace engine

namespace Verdane {

class ToggleLook : public engine::Component {
public:
    struct Tint {
        engine::Weak<engine::Graphic> graphic;
        engine::Color on, off;
    };

    engine::Weak<engine::Toggle> toggle;
    std::vector<Tint> tints;
    engine::Weak<engine::RectTransform> knob; // none: no knob
    float fKnobOffX = 0.0f, fKnobOnX = 1.0f;   // anchor x of the knob's centre

    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

} // namespace Verdane
