/*
 * Keeps the vertex arrays, the index list and the bounds of a mesh, with two counters that tell a
 * GPU copy what is stale. Setters and MarkModified drop triangles that point past the vertices,
 * whereas MarkBuilt takes the caller's word.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    // A shorter vertex list loses its out-of-range triangles for good, and triangles set on an
    // empty mesh are all dropped, so set vertices first.
    DropBadTriangles();
    RecalculateBounds();
    ++version_;
    ++topologyVersion_;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    ++version_;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetColors(std::vector<Color32> c) {
    colors_ = std::move(c);
    ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    // Cuts an incomplete last triangle: 8 indices become 6.
    triangles_.resize(triangles_.size() / 3 * 3);
    DropBadTriangles();
    ++version_;
    ++topologyVersion_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    ++version_;
    ++topologyVersion_;
}

void Mesh::MarkModified() {
    triangles_.resize(triangles_.size() / 3 * 3);
    DropBadTriangles();
    RecalculateBounds();
    ++version_;
    ++topologyVersion_;
}

void Mesh::MarkBuilt(const Bounds& bounds, bool trianglesChanged) {
    bounds_ = bounds;
    ++version_;
    if (trianglesChanged) ++topologyVersion_;
}

// Compacts in place; out never passes i, so nothing unread is overwritten. With 4 vertices, 0 1 2,
// 0 2 4, 0 2 3 becomes 0 1 2, 0 2 3.
void Mesh::DropBadTriangles() {
    const uint32_t n = static_cast<uint32_t>(vertices_.size());
    size_t out = 0;
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        if (triangles_[i] >= n || triangles_[i + 1] >= n || triangles_[i + 2] >= n) continue;
        for (size_t k = 0; k < 3; ++k) triangles_[out + k] = triangles_[i + k];
        out += 3;
    }
    triangles_.resize(out);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The cross product's length is twice the area, which weights large faces more.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    // Vertices without a triangle, or whose normals cancel out, have no direction and get up.
    for (Vector3& n : normals_) n = n.SqrMagnitude() > 0.0f ? n.Normalized() : Vector3::up();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box.
    Vector3 mn = vertices_.front(), mx = vertices_.front();
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

} // namespace engine
