// Rays, planes and axis-aligned boxes used by ray casts and camera picking.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1}; // kept unit length

    Ray() = default;
    // Unit length makes ray distances real lengths. Code that assigns direction directly has to
    // normalize it itself.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.0f; // plane: dot(normal, p) + distance = 0

    Plane() = default;
    // distance is computed from the normalized member, so normal must stay declared before it.
    // With n (0, 2, 0) and point (0, 3, 0), normal is (0, 1, 0) and distance is -3.
    Plane(Vector3 n, Vector3 point) : normal(n.Normalized()), distance(-Vector3::Dot(normal, point)) {}
    // d is not rescaled with n, so it must already be meant for the unit normal.
    Plane(Vector3 n, float d) : normal(n.Normalized()), distance(d) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    // A point exactly on the plane is not on the positive side.
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    // Distance along the ray to the plane; false when parallel or behind (enter then holds the
    // signed distance, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        // Putting origin + t * direction into the plane equation gives t = ndot / vdot. From
        // height 5 straight down to the ground plane that is -5 / -1 = 5.
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        // A ray that starts on the plane gets 0 and counts as no hit.
        return enter > 0.0f;
    }
};

struct Bounds {
    Vector3 center;
    Vector3 extents; // half size

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        // Uses the new extents, so it has to come after the line that sets them.
        center = mn + extents;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    // Points on the faces count as inside.
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // Slab test; a ray starting inside reports distance 0.
    bool IntersectRay(const Ray& ray, float& distance) const {
        // tmin and tmax bound the part of the ray inside the slabs handled so far. Starting tmin
        // at 0 rejects boxes behind the origin, whose tmax becomes negative.
        float tmin = 0.0f, tmax = Mathf::Infinity;
        Vector3 a = min(), b = max();
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            // Parallel to this slab, the ray is either between its faces throughout or misses; the
            // division below could give 0 / 0.
            if (std::fabs(d) < 1e-12f) {
                if (o < a[i] || o > b[i]) return false;
                continue;
            }
            float t1 = (a[i] - o) / d, t2 = (b[i] - o) / d;
            // A negative direction meets the far face first, so the two are put in order of entry
            // and exit.
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        distance = tmin;
        return true;
    }
};

} // namespace engine
