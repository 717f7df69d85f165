// Turns its object at a steady rate (degrees per second about its own axes).
#pragma once

#include "core/shared/QuillBehaviour.h"
#include "engine/math/Vector3.h"

namespace TarnwickCore {

class SimpleRotate : public QuillBehaviour {
public:
    engine::Vector3 rotationSpeed;

protected:
    void Update() override;
};

} // namespace TarnwickCore
