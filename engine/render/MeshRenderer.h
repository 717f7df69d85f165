// Draws the mesh of the object's MeshFilter, or the tube of its TubeMesh, with its materials
// (each material draws the whole mesh once, in order).
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;
class TubeMesh;

class MeshRenderer : public Renderer {
public:
    // The mesh this renderer draws this frame, or none; a tube's own mesh is drawn as it is.
    const Mesh* ResolveMesh();
    // World-space box of the resolved mesh; false when there is nothing to draw.
    bool WorldBounds(Bounds& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Weak<MeshFilter> filter_;
    Weak<TubeMesh> tube_;
};

} // namespace engine
