/*
 * Registers the collider with its scene's PhysicsWorld while enabled; world_ prevents a second Add
 * or a needless Remove.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

int Collider::layer() const { return gameObject()->layer(); }

void Collider::OnEnable() {
    if (world_) return;
    scene()->Service<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

} // namespace engine
