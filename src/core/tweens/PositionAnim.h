// Blends the object's position (local or world).
#pragma once

#include "core/tweens/Vec3Anim.h"
#include "engine/scene/Transform.h"

namespace TarnwickCore {

class PositionAnim : public Vec3Anim {
public:
    void Set(engine::Vector3 v) override { local ? TransformRef()->SetLocalPosition(v) : TransformRef()->SetPosition(v); }
    engine::Vector3 Current() override { return local ? TransformRef()->localPosition() : TransformRef()->position(); }
};

} // namespace TarnwickCore
