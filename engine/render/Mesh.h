// Triangle mesh on the CPU: what renderers draw and colliders read. Every change bumps the
// version so the GPU copy is refreshed in place rather than rebuilt from scratch.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace engine {

class Mesh : public Object {
public:
    Mesh() = default;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color32>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    size_t vertexCount() const { return vertices_.size(); }
    /// Bytes of the per-vertex arrays (what a vertex-buffer upload moves).
    size_t vertexBytes() const {
        return vertices_.size() * sizeof(Vector3) + normals_.size() * sizeof(Vector3) + uv_.size() * sizeof(Vector2) +
               colors_.size() * sizeof(Color32);
    }

    // Setting vertices recomputes the bounds; attributes shorter than the vertex list are
    // padded by the GPU side (normal up, uv 0, colour white).
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color32> c);
    // Indices referring past the vertex list are dropped with their triangle.
    void SetTriangles(std::vector<uint32_t> t);
    void Clear();

    // In-place editing for builders that refill large arrays every few frames: edit, then
    // MarkModified() once.
    std::vector<Vector3>& EditVertices() { return vertices_; }
    std::vector<Vector3>& EditNormals() { return normals_; }
    std::vector<Vector2>& EditUVs() { return uv_; }
    std::vector<Color32>& EditColors() { return colors_; }
    std::vector<uint32_t>& EditTriangles() { return triangles_; }
    void MarkModified();
    // For builders that filled the arrays themselves and vouch for them: the bounds are given
    // and the triangles trusted, and only a changed index list moves the topology version.
    void MarkBuilt(const Bounds& bounds, bool trianglesChanged);

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Rises by one on every change; a GPU copy with an older version is out of date.
    uint64_t version() const { return version_; }
    // Rises whenever the triangle list may have changed; a GPU copy keeps its indices while this
    // holds, however often the vertices move.
    uint64_t topologyVersion() const { return topologyVersion_; }
    // Set for meshes rebuilt often (tubes, lines) so the GPU keeps them in streaming buffers.
    bool dynamic = false;

private:
    void DropBadTriangles();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t topologyVersion_ = 1;
};

} // namespace engine
