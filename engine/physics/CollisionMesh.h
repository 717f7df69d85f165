// Triangles in a collider's local space with a bounding-volume hierarchy over them, built once
// when the mesh is made and shared by every collider that uses the same mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

class Mesh;

class CollisionMesh {
public:
    /// Front faces are the side Cross(b − a, c − a) points to, as for Mesh normals. Triangles that
    /// index past the vertex list or have no area are left out (they keep their index numbers).
    CollisionMesh(std::vector<Vector3> vertices, const std::vector<uint32_t>& indices);
    static std::shared_ptr<const CollisionMesh> FromMesh(const Mesh& mesh);

    struct Hit {
        float t = 0.0f;        // ray parameter (distance when the direction is unit length)
        int triangle = -1;     // index in the source triangle list
        Vector3 normal;        // geometric, unit, facing the ray's origin side
    };

    /// Nearest triangle along origin + dir·t for 0 ≤ t ≤ maxT. With cullBackfaces a triangle is
    /// met only from its front. Edges and corners count.
    bool Raycast(Vector3 origin, Vector3 dir, float maxT, bool cullBackfaces, Hit& hit) const;
    /// The same answer by testing every triangle; kept for checking the hierarchy.
    bool RaycastBruteForce(Vector3 origin, Vector3 dir, float maxT, bool cullBackfaces, Hit& hit) const;

    /// Calls fn(a, b, c) for each triangle whose box overlaps [mn, mx]; stops when fn returns true,
    /// and then returns true.
    template <class Fn>
    bool AnyTriangleInBox(Vector3 mn, Vector3 mx, Fn&& fn) const;

    size_t triangleCount() const { return tris_.size(); }
    const Bounds& localBounds() const { return bounds_; }
    size_t nodeCount() const { return nodes_.size(); }

private:
    struct Tri {
        Vector3 a, b, c; // the corners as given: edges are taken in the hit test, so neighbours share them exactly
        int source;
    };
    struct Node {
        Vector3 mn, mx;
        uint32_t first = 0;  // leaf: first triangle; inner: index of the second child
        uint32_t count = 0;  // triangles in a leaf, 0 for an inner node (first child follows)
    };

    struct Prim {
        Tri tri;
        Vector3 centroid;
    };

    uint32_t BuildNode(std::vector<Prim>& prims, uint32_t first, uint32_t count);
    bool HitTri(const Tri& tri, Vector3 origin, Vector3 dir, float maxT, bool cull, Hit& hit) const;
    bool NodeOverlaps(const Node& n, Vector3 mn, Vector3 mx) const;

    std::vector<Tri> tris_; // in hierarchy order
    std::vector<Node> nodes_;
    Bounds bounds_;
};

template <class Fn>
bool CollisionMesh::AnyTriangleInBox(Vector3 mn, Vector3 mx, Fn&& fn) const {
    if (nodes_.empty()) return false;
    uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (!NodeOverlaps(n, mn, mx)) continue;
        if (n.count == 0) {
            uint32_t self = static_cast<uint32_t>(&n - nodes_.data());
            stack[top++] = n.first;
            stack[top++] = self + 1;
            continue;
        }
        for (uint32_t i = n.first; i < n.first + n.count; ++i) {
            const Tri& t = tris_[i];
            if (fn(t.a, t.b, t.c)) return true;
        }
    }
    return false;
}

} // namespace engine
