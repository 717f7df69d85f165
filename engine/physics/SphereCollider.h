// A sphere in the object's frame; its radius grows with the largest axis of the lossy scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center;     // local
    float radius = 0.5f; // local

    /// Normally a ray starting inside passes through; a sphere drawn around the camera (a
    /// background shell) sets this to be met where the ray leaves it, normal pointing inwards.
    bool hitFromInside = false;

    Vector3 worldCenter() const;
    float worldRadius() const;

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool IntersectSphere(Vector3 c, float r) const override;
    Bounds bounds() const override;
};

} // namespace engine
