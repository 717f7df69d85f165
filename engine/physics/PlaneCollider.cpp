/*
 * Solves rays in local space, where the plane is y = center.y and one division gives the distance,
 * while spheres and bounds are handled in world space. When bounded, the rectangle becomes a box
 * with one zero half axis, so the shared box helpers can be used.
 */
#include "engine/physics/PlaneCollider.h"

#include <cmath>

#include "engine/physics/ShapeMath.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 PlaneCollider::worldNormal() const {
    return shape::NormalToWorld(transform()->worldToLocalMatrix(), Vector3::up());
}

bool PlaneCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4x4 l2w = transform()->localToWorldMatrix();
    if (shape::Degenerate(l2w)) return false;
    Matrix4x4 w2l = l2w.Inverse();
    Vector3 o = w2l.MultiplyPoint3x4(ray.origin);
    Vector3 d = w2l.MultiplyVector(ray.direction);
    if (std::fabs(d.y) < 1e-12f) return false; // parallel: a ray lying in the plane meets no face
    // The local direction is not renormalised, so t is in world units: from o.y = 5 with d.y =
    // -0.5, t is 10.
    float t = (center.y - o.y) / d.y;
    if (t < 0.0f || t > maxDistance) return false;
    Vector3 p = o + d * t;
    // size.y is measured along local z, and points exactly on the border still count.
    if (bounded && (std::fabs(p.x - center.x) > size.x * 0.5f || std::fabs(p.z - center.z) > size.y * 0.5f))
        return false;
    Vector3 n = shape::NormalToWorld(w2l, Vector3::up());
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = Vector3::Dot(n, ray.direction) > 0.0f ? -n : n;
    hit.triangleIndex = -1;
    return true;
}

void PlaneCollider::WorldQuad(Vector3& worldCenter, Vector3 (&halfAxes)[3]) const {
    const Transform* t = transform();
    worldCenter = t->TransformPoint(center);
    halfAxes[0] = t->TransformVector(Vector3(size.x * 0.5f, 0, 0));
    // A zero axis gives the box no thickness; ClosestPointOnBox skips it.
    halfAxes[1] = Vector3::zero();
    halfAxes[2] = t->TransformVector(Vector3(0, 0, size.y * 0.5f));
}

bool PlaneCollider::IntersectSphere(Vector3 c, float r) const {
    if (!bounded) {
        Vector3 n = worldNormal();
        return std::fabs(Vector3::Dot(c - transform()->TransformPoint(center), n)) <= r;
    }
    Vector3 wc, axes[3];
    WorldQuad(wc, axes);
    return (shape::ClosestPointOnBox(c, wc, axes) - c).SqrMagnitude() <= r * r;
}

Bounds PlaneCollider::bounds() const {
    if (!bounded) {
        float inf = Mathf::Infinity;
        return Bounds(Vector3::zero(), Vector3(inf, inf, inf));
    }
    Vector3 wc, axes[3];
    WorldQuad(wc, axes);
    return Bounds(wc, shape::ExtentsOfAxes(axes) * 2.0f);
}

} // namespace engine
