#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

bool UsableRay(const Ray& ray, float maxDistance) {
    return maxDistance >= 0.0f && ray.direction.SqrMagnitude() > 0.0f;
}

// Callers may hand in a ray whose direction was set by hand; distances need it unit length.
Ray Unit(const Ray& ray) { return Ray(ray.origin, ray.direction); }

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}

void PhysicsWorld::Add(Collider* c) {
    if (c->world_) return;
    c->world_ = this;
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

// Leaves a hole rather than swapping in the last collider: the enabling order breaks distance
// ties, and tearing down a large tree should not shift the list once per collider.
void PhysicsWorld::Remove(Collider* c) {
    if (c->world_ != this) return;
    colliders_[static_cast<size_t>(c->worldIndex_)] = nullptr;
    c->world_ = nullptr;
    c->worldIndex_ = -1;
    if (++holes_ * 2 > colliders_.size()) Compact();
}

void PhysicsWorld::Compact() {
    size_t n = 0;
    for (Collider* c : colliders_) {
        if (!c) continue;
        c->worldIndex_ = static_cast<int>(n);
        colliders_[n++] = c;
    }
    colliders_.resize(n);
    holes_ = 0;
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size() - holes_);
    for (Collider* c : colliders_)
        if (c) out.push_back(c);
    return out;
}

bool PhysicsWorld::Eligible(const Collider* c, uint32_t layerMask, QueryTriggers triggers) const {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger) return false;
    int layer = c->layer();
    if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return false;
    // Not isActiveAndEnabled: that already excludes objects marked for destruction, and a collider
    // destroyed this frame is still met until the frame ends, like the object still reads alive.
    return c->enabled() && c->gameObject()->activeInHierarchy();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) const {
    if (!UsableRay(ray, maxDistance)) return false;
    Ray r = Unit(ray);
    bool found = false;
    for (Collider* c : colliders_) {
        if (!Eligible(c, layerMask, triggers)) continue;
        RaycastHit h;
        if (!c->IntersectRay(r, found ? hit.distance : maxDistance, h)) continue;
        if (found && h.distance >= hit.distance) continue;
        h.collider = c;
        hit = h;
        found = true;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) const {
    std::vector<RaycastHit> hits;
    if (!UsableRay(ray, maxDistance)) return hits;
    Ray r = Unit(ray);
    for (Collider* c : colliders_) {
        if (!Eligible(c, layerMask, triggers)) continue;
        RaycastHit h;
        if (!c->IntersectRay(r, maxDistance, h)) continue;
        h.collider = c;
        hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    for (Collider* c : colliders_)
        if (Eligible(c, layerMask, triggers) && c->IntersectSphere(center, radius)) out.push_back(c);
    return out;
}

std::shared_ptr<const CollisionMesh> PhysicsWorld::CollisionMeshFor(const Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    // A freed mesh's address can come back for a new mesh; the life token tells them apart.
    bool fresh = it != meshes_.end() && !it->second.life.expired() && it->second.life.lock() == mesh.LifeToken() &&
                 it->second.version == mesh.version();
    if (fresh) return it->second.data;
    DropDeadMeshes();
    MeshEntry entry{mesh.LifeToken(), mesh.version(), CollisionMesh::FromMesh(mesh)};
    meshes_[&mesh] = entry;
    return entry.data;
}

void PhysicsWorld::DropDeadMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.life.expired() ? meshes_.erase(it) : std::next(it);
}

} // namespace engine
