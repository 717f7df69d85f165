// A box in the object's frame: moved, turned and scaled with the transform.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;              // local
    Vector3 size{1.0f, 1.0f, 1.0f}; // local, full edge lengths

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool IntersectSphere(Vector3 c, float r) const override;
    Bounds bounds() const override;

    /// World centre and the three world half-edge vectors.
    void WorldBox(Vector3& worldCenter, Vector3 (&halfAxes)[3]) const;
};

} // namespace engine
