/*
 * Answers ray, sphere and bounds queries from a CollisionMesh that collisionMesh() fetches when a
 * query first needs it. Rays are taken into local space and the hit is brought back to the world.
 * Spheres use local space only to find candidate triangles, and distances are then measured in the
 * world.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    collision_.reset();
    builtVersion_ = 0;
}

void MeshCollider::SetCollisionMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_.reset();
    collision_ = std::move(mesh);
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, const std::vector<uint32_t>& indices) {
    SetCollisionMesh(std::make_shared<const CollisionMesh>(std::move(vertices), indices));
}

const CollisionMesh* MeshCollider::collisionMesh() const {
    // A null collision_ has to be tested as well as the version, since a mesh whose version is 0
    // would otherwise match the reset builtVersion_. Data from SetCollisionMesh has no mesh_ and
    // is returned as it is.
    if (mesh_ && (!collision_ || builtVersion_ != mesh_->version())) {
        collision_ = scene()->Service<PhysicsWorld>().CollisionMeshFor(*mesh_);
        builtVersion_ = mesh_->version();
    }
    return collision_.get();
}

bool MeshCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const CollisionMesh* mesh = collisionMesh();
    if (!mesh) return false;
    Matrix4x4 l2w = transform()->localToWorldMatrix();
    if (shape::Degenerate(l2w)) return false;
    Matrix4x4 w2l = l2w.Inverse();
    // Not renormalised: the local ray parameter stays a world distance.
    Vector3 o = w2l.MultiplyPoint3x4(ray.origin);
    // With a uniform scale of 2 a unit direction becomes 0.5 long, so t = 10 covers 5 local units,
    // which are 10 in the world.
    Vector3 d = w2l.MultiplyVector(ray.direction);
    CollisionMesh::Hit h;
    if (!mesh->Raycast(o, d, maxDistance, !hitBackfaces, h)) return false;
    hit.distance = h.t;
    hit.point = ray.GetPoint(h.t);
    hit.normal = shape::NormalToWorld(w2l, h.normal);
    hit.triangleIndex = h.triangle;
    return true;
}

bool MeshCollider::IntersectSphere(Vector3 c, float r) const {
    const CollisionMesh* mesh = collisionMesh();
    if (!mesh) return false;
    Matrix4x4 l2w = transform()->localToWorldMatrix();
    if (shape::Degenerate(l2w)) return false;
    Matrix4x4 w2l = l2w.Inverse();
    // The sphere seen locally is an ellipsoid; its box has half extents r·|row i| of the linear part.
    Vector3 lc = w2l.MultiplyPoint3x4(c), ext;
    for (int i = 0; i < 3; ++i)
        ext[i] = r * std::sqrt(w2l(i, 0) * w2l(i, 0) + w2l(i, 1) * w2l(i, 1) + w2l(i, 2) * w2l(i, 2));
    float r2 = r * r;
    // The exact test uses world corners because non-uniform scale distorts local distances;
    // touching counts as overlap.
    return mesh->AnyTriangleInBox(lc - ext, lc + ext, [&](Vector3 a, Vector3 b, Vector3 cc) {
        Vector3 wa = l2w.MultiplyPoint3x4(a), wb = l2w.MultiplyPoint3x4(b), wcc = l2w.MultiplyPoint3x4(cc);
        return (shape::ClosestPointOnTriangle(c, wa, wb, wcc) - c).SqrMagnitude() <= r2;
    });
}

Bounds MeshCollider::bounds() const {
    const CollisionMesh* mesh = collisionMesh();
    if (!mesh || mesh->triangleCount() == 0) return Bounds(transform()->position(), Vector3::zero());
    const Transform* t = transform();
    const Bounds& lb = mesh->localBounds();
    // Each local half extent is turned separately, so rotation widens the world box correctly.
    Vector3 axes[3] = {t->TransformVector(Vector3(lb.extents.x, 0, 0)), t->TransformVector(Vector3(0, lb.extents.y, 0)),
                       t->TransformVector(Vector3(0, 0, lb.extents.z))};
    return Bounds(t->TransformPoint(lb.center), shape::ExtentsOfAxes(axes) * 2.0f);
}

} // namespace engine
