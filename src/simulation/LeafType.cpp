#include "simulation/LeafType.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Verdane {

const std::vector<LeafColliderShape>& LeafType::Colliders() {
    if (collidersFetched_) return colliders_;
    collidersFetched_ = true;
    if (!oLeafTemplate.build) return colliders_;
    // A template is only a recipe: build it once, off stage, to read what it would carry.
    engine::Scene scratch;
    engine::SceneObject* root = oLeafTemplate.build(scratch, nullptr);
    if (!root) return colliders_;
    for (const engine::SphereCollider* c : root->GetComponentsInChildren<engine::SphereCollider>(true))
        colliders_.push_back({c->center, c->radius});
    return colliders_;
}

} // namespace Verdane
