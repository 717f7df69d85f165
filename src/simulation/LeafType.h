// The shape of one species' leaf clusters: the core mesh, the outline-leaf mesh, the leaf texture,
// and a template whose sphere colliders give the cluster its hit shape.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace engine {
class Mesh;
class Texture;
} // namespace engine

namespace Verdane {

/// A sphere collider's shape as the template holds it (its own frame).
struct LeafColliderShape {
    engine::Vector3 center;
    float radius = 0.5f;
};

class LeafType : public engine::Object {
public:
    /// The sphere colliders of oLeafTemplate and its children; read on first use and kept.
    const std::vector<LeafColliderShape>& Colliders();

    engine::Template oLeafTemplate;
    std::shared_ptr<engine::Mesh> oCoreShape;
    std::shared_ptr<engine::Mesh> oOutlineLeaves;
    std::shared_ptr<engine::Texture> tLeafTexture;

private:
    bool collidersFetched_ = false;
    std::vector<LeafColliderShape> colliders_;
};

} // namespace Verdane
