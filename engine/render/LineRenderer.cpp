/*
 * Stores a polyline and turns it into a ribbon mesh on request. BuildMesh picks the world or
 * screen variant; each works out a centre and a sideways direction per point, and FillStrip writes
 * the vertices and triangles from them. The one mesh is refilled on each build, so a result holds
 * only until the next call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void LineRenderer::Awake() {
    mesh_->dynamic = true;
    // Keeps a material that was assigned before Awake.
    if (!material()) SetMaterial(std::make_shared<Material>(Shaders::Line));
}

void LineRenderer::OnEnable() { scene()->Service<RenderWorld>().Add(this); }
void LineRenderer::OnDisable() { scene()->Service<RenderWorld>().Remove(this); }

void LineRenderer::SetPositionCount(int n) { points_.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) return;
    points_[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return points_[static_cast<size_t>(i)];
}

void LineRenderer::SetPositions(std::vector<Vector3> p) { points_ = std::move(p); }

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; }

const Mesh* LineRenderer::BuildMesh(Vector3 cameraPosition) {
    if (points_.size() < 2) return nullptr;
    if (space == LineSpace::Screen) BuildScreenRibbon();
    else BuildWorldRibbon(cameraPosition);
    return mesh_.get();
}

namespace {

// Two vertices per point, offset to both sides; triangles join consecutive pairs.
void FillStrip(Mesh& m, const std::vector<Vector3>& centres, const std::vector<Vector3>& sides,
               const LineRenderer& line) {
    // The arrays are edited in place, so their capacity is reused from one rebuild to the next.
    const size_t n = centres.size();
    auto& v = m.EditVertices();
    auto& c = m.EditColors();
    auto& uv = m.EditUVs();
    auto& nr = m.EditNormals();
    auto& tri = m.EditTriangles();
    v.resize(n * 2);
    c.resize(n * 2);
    uv.resize(n * 2);
    nr.assign(n * 2, Vector3::up());
    tri.clear();
    for (size_t i = 0; i < n; ++i) {
        // The fraction goes by point index, not by distance: five points get 0, 0.25, 0.5, 0.75
        // and 1 however unevenly they are spaced.
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        Vector3 half = sides[i] * (line.WidthAt(t) * 0.5f);
        v[2 * i] = centres[i] - half;
        v[2 * i + 1] = centres[i] + half;
        Color32 col = Color32::FromColor(Color::Lerp(line.startColor, line.endColor, t));
        c[2 * i] = c[2 * i + 1] = col;
        uv[2 * i] = {t, 0.0f};
        uv[2 * i + 1] = {t, 1.0f};
        if (i + 1 == n) break;
        uint32_t a = static_cast<uint32_t>(2 * i);
        // For the first segment this gives triangles 0, 1, 3 and 0, 3, 2.
        tri.insert(tri.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    m.MarkModified();
}

// Runs from the previous to the next point, which smooths corners; at the ends the point itself
// stands in for the missing neighbour. Coinciding neighbours give no direction, so right is used.
Vector3 Tangent(const std::vector<Vector3>& p, size_t i) {
    Vector3 a = p[i > 0 ? i - 1 : i];
    Vector3 b = p[i + 1 < p.size() ? i + 1 : i];
    Vector3 d = b - a;
    return d.SqrMagnitude() > 1e-12f ? d.Normalized() : Vector3::right();
}

} // namespace

void LineRenderer::BuildWorldRibbon(Vector3 cameraPosition) {
    std::vector<Vector3> centres = points_;
    // Must come before the tangents, which have to be in the same space as the camera position.
    if (!useWorldSpace)
        for (Vector3& p : centres) p = transform()->TransformPoint(p);
    std::vector<Vector3> sides(centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        Vector3 toCam = cameraPosition - centres[i];
        // Perpendicular to both the line and the view, so the ribbon's flat side faces the camera.
        // The product vanishes where the line points straight at the camera, hence the fallback to
        // up.
        Vector3 s = Vector3::Cross(Tangent(centres, i), toCam);
        sides[i] = s.SqrMagnitude() > 1e-12f ? s.Normalized() : Vector3::up();
    }
    FillStrip(*mesh_, centres, sides, *this);
}

void LineRenderer::BuildScreenRibbon() {
    std::vector<Vector3> centres = points_;
    std::vector<Vector3> sides(centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        centres[i].z = 0.0f;
        Vector3 t = Tangent(centres, i);
        // A quarter turn to the left in the picture plane: tangent (1, 0) gives side (0, 1).
        sides[i] = {-t.y, t.x, 0.0f};
    }
    FillStrip(*mesh_, centres, sides, *this);
}

} // namespace engine
