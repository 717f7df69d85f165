/*
 * Turns the particles of the sibling ParticleSystem into a quad mesh for one camera. Billboards
 * takes a snapshot of position, size and colour; BuildMesh orders that snapshot and expands it
 * into corners, leaving the particles themselves unsorted. One mesh is reused, so each non-empty
 * build overwrites the last, and a returned pointer shows a given view only until the next build.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace engine {

ParticleSystemRenderer::ParticleSystemRenderer() : mesh_(std::make_shared<Mesh>()) {
    mesh_->dynamic = true;
    // Unlit: the particle colours carry the look; blended after the opaque scene.
    auto m = std::make_shared<Material>(Shaders::Unlit);
    m->SetRenderQueue(RenderQueue::Transparent);
    m->SetColor(Color::white());
    m->SetFloat("_Opacity", 1.0f);
    // Both sides are drawn, so visibility does not depend on the winding of the quads.
    m->cull = CullMode::Off;
    SetMaterial(std::move(m));
    castShadows = false;
}

ParticleSystem* ParticleSystemRenderer::system() const { return GetComponent<ParticleSystem>(); }

std::vector<ParticleBillboard> ParticleSystemRenderer::Billboards() const {
    std::vector<ParticleBillboard> out;
    ParticleSystem* ps = system();
    // With no particle system on the object the list is empty, and BuildMesh then returns null.
    if (!ps) return out;
    out.reserve(ps->particleCount());
    for (const Particle& p : ps->particles()) out.push_back({p.position, ps->SizeOf(p), ps->ColorOf(p)});
    return out;
}

const Mesh* ParticleSystemRenderer::BuildMesh(Vector3 cameraPosition, Vector3 cameraUp) {
    std::vector<ParticleBillboard> quads = Billboards();
    if (quads.empty()) return nullptr;
    if (sortByDistance) {
        std::sort(quads.begin(), quads.end(), [&](const ParticleBillboard& a, const ParticleBillboard& b) {
            // Squared distances sort the same as distances without the roots. The comparison must
            // stay strict, as std::sort requires.
            return (a.position - cameraPosition).SqrMagnitude() > (b.position - cameraPosition).SqrMagnitude();
        });
    }
    auto& verts = mesh_->EditVertices();
    auto& normals = mesh_->EditNormals();
    auto& uvs = mesh_->EditUVs();
    auto& colors = mesh_->EditColors();
    auto& tris = mesh_->EditTriangles();
    verts.clear(); normals.clear(); uvs.clear(); colors.clear(); tris.clear();
    for (const ParticleBillboard& q : quads) {
        Vector3 toCamera = (cameraPosition - q.position).Normalized();
        // A particle exactly at the camera has no facing direction, so a fixed one is used.
        if (toCamera == Vector3{}) toCamera = Vector3::back();
        Vector3 right = Vector3::Cross(cameraUp, toCamera).Normalized();
        // The cross product vanishes when the particle lies along cameraUp; without a substitute
        // the quad would collapse to nothing.
        if (right == Vector3{}) right = Vector3::right();
        Vector3 up = Vector3::Cross(toCamera, right);
        float h = q.size * 0.5f;
        // Indices are offset by the vertices already written: the third quad starts at 8 and uses
        // 8, 9, 10 and 8, 10, 11.
        uint32_t base = static_cast<uint32_t>(verts.size());
        const Vector3 corners[4] = {q.position - right * h - up * h, q.position + right * h - up * h,
                                    q.position + right * h + up * h, q.position - right * h + up * h};
        const Vector2 corner_uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Color32 c = Color32::FromColor(q.color);
        for (int i = 0; i < 4; ++i) {
            verts.push_back(corners[i]);
            normals.push_back(toCamera);
            uvs.push_back(corner_uv[i]);
            colors.push_back(c);
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_->MarkModified();
    // The bounds have to follow the rewritten positions, which differ from the previous build.
    mesh_->RecalculateBounds();
    return mesh_.get();
}

} // namespace engine
