// Seam: the camera's colour-correction post effect (renderer); holds the saturation it is given.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane::Seams {

class ColourCorrection : public engine::Component {
public:
    float saturation = 1.0f;
};

} // namespace Verdane::Seams
