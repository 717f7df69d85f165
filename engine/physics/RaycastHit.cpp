/*
 * Looks up a hit's object and transform through its collider at call time.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

// Null while collider is unset, as in a default-built hit.
SceneObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

} // namespace engine
