/*
 * Answers ray, sphere and bounds queries for a sphere that follows its object's transform. Centre
 * and radius are worked out from the transform in each query and not cached, so moving or scaling
 * the object needs no update call.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/ShapeMath.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    // Absolute values keep a mirrored axis from making the radius negative: radius 0.5 under scale
    // (1, -3, 2) gives 1.5.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    float t = 0.0f;
    bool inside = false;
    if (!shape::RaySphere(ray.origin, ray.direction, c, r, t)) {
        if (!hitFromInside || !shape::RaySphereExit(ray.origin, ray.direction, c, r, t)) return false;
        inside = true;
    }
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    Vector3 outward = (hit.point - c).Normalized();
    hit.normal = inside ? -outward : outward;
    hit.triangleIndex = -1;
    return true;
}

bool SphereCollider::IntersectSphere(Vector3 c, float r) const {
    // Squared lengths are compared to spare a square root; spheres that just touch count as
    // meeting.
    float reach = worldRadius() + r;
    return (worldCenter() - c).SqrMagnitude() <= reach * reach;
}

Bounds SphereCollider::bounds() const {
    float r = worldRadius();
    return Bounds(worldCenter(), Vector3(r, r, r) * 2.0f);
}

} // namespace engine
