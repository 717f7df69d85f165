// Triangles in the object's frame. Rays are turned into the mesh's local space and walk its
// bounding-volume hierarchy; by default only front faces are met (the side the Mesh normals point
// to), so a closed mesh is not met from inside.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    /// Uses a render mesh. The collision data is made once per mesh (and per change of the mesh's
    /// version) and shared through the scene's PhysicsWorld by every collider on the same mesh.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    /// Uses ready-made collision data (which may be shared); drops any render mesh.
    void SetCollisionMesh(std::shared_ptr<const CollisionMesh> mesh);
    void SetTriangles(std::vector<Vector3> vertices, const std::vector<uint32_t>& indices);
    /// The data queries use; none without a mesh.
    const CollisionMesh* collisionMesh() const;

    /// Meet back faces too, e.g. for a shell seen from inside whose faces point outwards.
    bool hitBackfaces = false;

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool IntersectSphere(Vector3 c, float r) const override;
    Bounds bounds() const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    mutable std::shared_ptr<const CollisionMesh> collision_;
    mutable uint64_t builtVersion_ = 0;
};

} // namespace engine
