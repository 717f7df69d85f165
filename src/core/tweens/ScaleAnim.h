// Blends the object's local scale; there is no world scale to write, so `local` is not read.
#pragma once

#include "core/tweens/Vec3Anim.h"
#include "engine/scene/Transform.h"

namespace TarnwickCore {

class ScaleAnim : public Vec3Anim {
public:
    void Set(engine::Vector3 v) override { TransformRef()->SetLocalScale(v); }
    engine::Vector3 Current() override { return TransformRef()->localScale(); }
};

} // namespace TarnwickCore
