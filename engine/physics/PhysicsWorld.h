// The colliders of one scene and the queries over them. Reached with scene.Service<PhysicsWorld>();
// colliders add themselves when enabled and leave when disabled or destroyed (destruction takes
// effect at the end of the frame, so until then a destroyed collider is still met).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Scene;
class Collider;
class CollisionMesh;
class Mesh;

/// Whether trigger colliders take part in a query.
enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Nearest hit within maxDistance on the layers of layerMask (bit i = layer i). Of hits at the
    /// same distance the collider enabled first wins.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    /// One hit per collider met, nearest first (equal distances keep the enabling order).
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Colliders touching the sphere, in enabling order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;

    /// Collision data for a render mesh, made once per mesh version and shared.
    std::shared_ptr<const CollisionMesh> CollisionMeshFor(const Mesh& mesh);

    /// The colliders taking part in queries, in enabling order.
    std::vector<Collider*> colliders() const;
    size_t colliderCount() const { return colliders_.size() - holes_; }
    Scene& scene() const { return scene_; }

    // Used by Collider.
    void Add(Collider* c);
    void Remove(Collider* c);

private:
    struct MeshEntry {
        std::weak_ptr<const char> life;
        uint64_t version = 0;
        std::shared_ptr<const CollisionMesh> data;
    };

    bool Eligible(const Collider* c, uint32_t layerMask, QueryTriggers triggers) const;
    void DropDeadMeshes();
    void Compact();

    Scene& scene_;
    std::vector<Collider*> colliders_; // in enabling order, with holes left by Remove
    size_t holes_ = 0;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
};

} // namespace engine
