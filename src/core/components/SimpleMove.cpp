/*
 * Adds velocity times frame time to the position, keeping the speed independent of frame rate.
 */
#include "core/components/SimpleMove.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace TarnwickCore {

void SimpleMove::Update() {
    engine::Transform* t = TransformRef();
    t->SetPosition(t->position() + movementSpeed * time().deltaTime);
}

} // namespace TarnwickCore
