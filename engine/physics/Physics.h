// Scene queries in one place: nearest ray hit, all ray hits, and sphere overlap, each filtered by
// a layer mask (bit i = layer i). Forwards to the scene's PhysicsWorld.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Scene;
class Collider;

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    /// Nearest hit within maxDistance. A ray starting inside a sphere or box passes out of it
    /// without a hit; mesh colliders are met on their front faces; planes from either side.
    static bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(Scene& scene, const Ray& ray, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// One hit per collider met, nearest first.
    static std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray, float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders whose shape touches the sphere (for meshes: whose surface does).
    static std::vector<Collider*> OverlapSphere(Scene& scene, Vector3 center, float radius,
                                                uint32_t layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
};

} // namespace engine
