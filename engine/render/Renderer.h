// Base of everything that draws an object (mesh renderers, line renderers, particle renderers).
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Material;

class Renderer : public Component {
public:
    // The first material; most renderers have exactly one.
    std::shared_ptr<Material> material() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetMaterial(std::shared_ptr<Material> m) {
        if (materials_.empty()) materials_.push_back(std::move(m));
        else materials_.front() = std::move(m);
    }
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }

    bool castShadows = true;
    // Drawn whatever its bounds say (a full-screen background whose mesh is in clip space).
    bool neverCulled = false;
    int sortingOrder = 0; // later draws on top among transparent renderers

protected:
    // Renderers of their own kind (particles) enter the render world's list of other renderers
    // while enabled; mesh and line renderers keep lists of their own.
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::shared_ptr<Material>> materials_;
};

} // namespace engine
