// Holds the mesh a MeshRenderer on the same object draws (shared between objects that show
// the same shape).
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<Mesh> mesh;
};

} // namespace engine
