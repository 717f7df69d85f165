/*
 * Turns the object towards its target on each update; without a target, nothing is changed.
 */
#include "core/components/LookAt.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace TarnwickCore {

void LookAt::Update() {
    if (engine::SceneObject* t = target.Get()) TransformRef()->LookAt(t->transform()->position(), engine::Vector3::up());
}

} // namespace TarnwickCore
