// Keeps its object at the middle of the tree, for the camera and effects to aim at.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class AtMidTree : public engine::Component {
protected:
    void Update() override;
};

} // namespace Verdane
