// Moves its object at a steady velocity (units per second).
#pragma once

#include "core/shared/QuillBehaviour.h"
#include "engine/math/Vector3.h"

namespace TarnwickCore {

class SimpleMove : public QuillBehaviour {
public:
    engine::Vector3 movementSpeed;

protected:
    void Update() override;
};

} // namespace TarnwickCore
