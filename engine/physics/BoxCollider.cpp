/*
 * Answers ray, sphere and bounds queries for an oriented box. Rays are taken into the object's
 * frame, where the box is axis-aligned, and the hit is carried back to world space. Sphere and
 * bounds queries instead work in world space from the centre and half edges given by WorldBox.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeMath.h"
#include "engine/scene/Transform.h"

namespace engine {

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4x4 l2w = transform()->localToWorldMatrix();
    // Must come before the inverse, which a flattened matrix does not have.
    if (shape::Degenerate(l2w)) return false;
    Matrix4x4 w2l = l2w.Inverse();
    // The local direction is not renormalised, so local ray parameters are world distances.
    Vector3 o = w2l.MultiplyPoint3x4(ray.origin);
    // With a uniform scale of 2, a unit world direction has local length 0.5, so a face 3 local
    // units away is met at t = 6, its world distance.
    Vector3 d = w2l.MultiplyVector(ray.direction);
    Vector3 half = size * 0.5f;
    float tEnter = 0.0f, tExit = 0.0f;
    int axis = -1;
    if (!shape::RayBox(o, d, center - half, center + half, tEnter, tExit, axis)) return false;
    if (axis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false; // starts inside, or too far
    Vector3 n;
    // The normal opposes the ray: travelling towards +x it enters through the low x face, giving
    // -1.
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    // Takes the inverse matrix because under uneven scale a normal does not transform like a
    // direction.
    hit.normal = shape::NormalToWorld(w2l, n);
    hit.triangleIndex = -1;
    return true;
}

// The half axes carry rotation and scale, so they are not unit vectors.
void BoxCollider::WorldBox(Vector3& worldCenter, Vector3 (&halfAxes)[3]) const {
    const Transform* t = transform();
    worldCenter = t->TransformPoint(center);
    halfAxes[0] = t->TransformVector(Vector3(size.x * 0.5f, 0, 0));
    halfAxes[1] = t->TransformVector(Vector3(0, size.y * 0.5f, 0));
    halfAxes[2] = t->TransformVector(Vector3(0, 0, size.z * 0.5f));
}

bool BoxCollider::IntersectSphere(Vector3 c, float r) const {
    Vector3 wc, axes[3];
    WorldBox(wc, axes);
    // Comparing squares avoids a root, and <= counts bare contact as touching.
    return (shape::ClosestPointOnBox(c, wc, axes) - c).SqrMagnitude() <= r * r;
}

Bounds BoxCollider::bounds() const {
    Vector3 wc, axes[3];
    WorldBox(wc, axes);
    // The axes are half edges, so their extents are doubled to a full size.
    return Bounds(wc, shape::ExtentsOfAxes(axes) * 2.0f);
}

} // namespace engine
