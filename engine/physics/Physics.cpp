/*
 * Static entry points that look up the scene's PhysicsWorld and pass the query on, keeping no
 * state of their own.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/Scene.h"

namespace engine {

bool Physics::Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    return scene.Service<PhysicsWorld>().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

// Reports only whether something was met, yet still runs the full nearest-hit search and drops the
// result, so it costs as much as the overload that fills in a hit.
bool Physics::Raycast(Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(scene, ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
    return scene.Service<PhysicsWorld>().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    return scene.Service<PhysicsWorld>().OverlapSphere(center, radius, layerMask, triggers);
}

} // namespace engine
