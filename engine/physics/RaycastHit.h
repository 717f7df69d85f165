// What a ray cast reports about one collider it met.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;          // unit, facing back along the ray
    float distance = 0.0f;   // from the ray origin, in world units
    Collider* collider = nullptr; // valid for the frame of the query (destruction is deferred)
    int triangleIndex = -1;  // mesh colliders: the triangle met, as listed in the mesh

    SceneObject* gameObject() const;
    Transform* transform() const;
};

} // namespace engine
