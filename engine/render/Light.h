// The directional key light: it shines along its object's forward direction.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    // Wraps the falloff past the terminator so low-poly faces turn away softly.
    float softness = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
