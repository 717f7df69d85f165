#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Scene.h"

namespace engine {

void MeshRenderer::OnEnable() { scene()->Service<RenderWorld>().Add(this); }
void MeshRenderer::OnDisable() { scene()->Service<RenderWorld>().Remove(this); }

const Mesh* MeshRenderer::ResolveMesh() {
    // Components may be added after the renderer; look again while nothing was found.
    if (!filter_ && !tube_) {
        filter_ = GetComponent<MeshFilter>();
        if (!filter_) tube_ = GetComponent<TubeMesh>();
    }
    if (MeshFilter* f = filter_.Get()) return f->mesh.get();
    if (TubeMesh* t = tube_.Get()) return &t->mesh();
    return nullptr;
}

bool MeshRenderer::WorldBounds(Bounds& out) {
    const Mesh* m = ResolveMesh();
    if (!m || m->triangles().empty()) return false;
    const Matrix4x4 world = transform()->localToWorldMatrix();
    const Bounds& b = m->bounds();
    Vector3 c = world.MultiplyPoint3x4(b.center);
    // Extents of a transformed box: sum of the absolute matrix columns times the extents.
    Vector3 e;
    for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(world(r, 0)) * b.extents.x + std::fabs(world(r, 1)) * b.extents.y +
               std::fabs(world(r, 2)) * b.extents.z;
    out.center = c;
    out.extents = e;
    return true;
}

} // namespace engine
