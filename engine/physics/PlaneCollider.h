// A flat collider through the object's origin (plus centre) with the transform's up as normal:
// infinite, or a size.x by size.y rectangle along the local x and z axes. A plane has no inside,
// so it is met from either side; the reported normal faces the ray.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
public:
    Vector3 center;                // local
    bool bounded = false;
    Vector2 size{10.0f, 10.0f};    // local x and z extents when bounded

    Vector3 worldNormal() const;

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool IntersectSphere(Vector3 c, float r) const override;
    Bounds bounds() const override;

private:
    void WorldQuad(Vector3& worldCenter, Vector3 (&halfAxes)[3]) const;
};

} // namespace engine
