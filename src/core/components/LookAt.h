// Keeps its object's forward axis pointed at a target, world up as its up.
#pragma once

#include "core/shared/QuillBehaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace TarnwickCore {

class LookAt : public QuillBehaviour {
public:
    engine::Weak<engine::SceneObject> target;

protected:
    void Update() override;
};

} // namespace TarnwickCore
