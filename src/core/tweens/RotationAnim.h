// Blends the object's Euler angles (local or world), component by component.
#pragma once

#include "core/tweens/Vec3Anim.h"
#include "engine/scene/Transform.h"

namespace TarnwickCore {

class RotationAnim : public Vec3Anim {
public:
    void Set(engine::Vector3 v) override { local ? TransformRef()->SetLocalEulerAngles(v) : TransformRef()->SetEulerAngles(v); }
    engine::Vector3 Current() override { return local ? TransformRef()->localEulerAngles() : TransformRef()->eulerAngles(); }
};

} // namespace TarnwickCore
