// Geometric primitives shared by the colliders: ray against sphere and box, closest points, and
// moving directions and normals between a transform's local space and the world.
#pragma once

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine::shape {

/// Entry distance of a ray (unit direction) into a sphere. A ray that starts strictly inside
/// does not hit; a tangent ray does.
bool RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float& t);
/// Exit distance of a ray that starts inside the sphere.
bool RaySphereExit(Vector3 origin, Vector3 dir, Vector3 center, float radius, float& t);

/// Slab test against [mn, mx]. tEnter may be negative (the origin is inside) and enterAxis is the
/// axis whose face is crossed last on entry (-1 when no direction component is set). A
/// direction component of 0 counts as inside that slab when the origin lies on or between its
/// faces, so rays along a face graze it.
bool RayBox(Vector3 origin, Vector3 dir, Vector3 mn, Vector3 mx, float& tEnter, float& tExit, int& enterAxis);

Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);

/// Closest point to p on the (possibly flat) box with the given centre and half axes.
Vector3 ClosestPointOnBox(Vector3 p, Vector3 center, const Vector3 (&halfAxes)[3]);

/// World axis-aligned half extents of a box with the given half axes.
Vector3 ExtentsOfAxes(const Vector3 (&halfAxes)[3]);

/// A local normal as seen in the world: the transpose of the world-to-local matrix, normalised.
Vector3 NormalToWorld(const Matrix4x4& worldToLocal, Vector3 localNormal);

/// Absolute determinant of the upper 3x3; near zero means the transform flattens the shape.
float LinearDeterminant(const Matrix4x4& m);

/// True when the transform collapses a dimension so that local-space tests are meaningless.
inline bool Degenerate(const Matrix4x4& localToWorld) {
    float d = LinearDeterminant(localToWorld);
    return !(d > 1e-30f) || !std::isfinite(d);
}

} // namespace engine::shape
