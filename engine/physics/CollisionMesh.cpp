#include "engine/physics/CollisionMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeMath.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr uint32_t kLeafSize = 4;

void Grow(Vector3& mn, Vector3& mx, Vector3 p) {
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
}

// Entry parameter of the ray into the node's box, or infinity when it misses within maxT.
float EnterBox(Vector3 mn, Vector3 mx, Vector3 origin, Vector3 dir, float maxT) {
    float enter = 0.0f, exit = 0.0f;
    int axis = 0;
    if (!shape::RayBox(origin, dir, mn, mx, enter, exit, axis)) return Mathf::Infinity;
    if (exit < 0.0f || enter > maxT) return Mathf::Infinity;
    return std::max(enter, 0.0f);
}

} // namespace

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, const std::vector<uint32_t>& indices) {
    std::vector<Prim> prims;
    prims.reserve(indices.size() / 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
        Vector3 a = vertices[ia], b = vertices[ib], c = vertices[ic];
        if (Vector3::Cross(b - a, c - a).SqrMagnitude() == 0.0f) continue;
        prims.push_back({{a, b, c, static_cast<int>(i / 3)}, (a + b + c) / 3.0f});
    }
    if (prims.empty()) return;
    nodes_.reserve(2 * prims.size() / kLeafSize + 1);
    BuildNode(prims, 0, static_cast<uint32_t>(prims.size()));
    tris_.reserve(prims.size());
    for (const Prim& p : prims) tris_.push_back(p.tri);
    bounds_.SetMinMax(nodes_[0].mn, nodes_[0].mx);
}

std::shared_ptr<const CollisionMesh> CollisionMesh::FromMesh(const Mesh& mesh) {
    return std::make_shared<const CollisionMesh>(mesh.vertices(), mesh.triangles());
}

// Median split along the widest axis of the centroids, partitioning the range in place; the
// first child is stored right after its parent so only the second child's index is kept.
uint32_t CollisionMesh::BuildNode(std::vector<Prim>& prims, uint32_t first, uint32_t count) {
    uint32_t index = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({});
    Node n;
    n.mn = n.mx = prims[first].tri.a;
    Vector3 cmn = prims[first].centroid, cmx = cmn;
    for (uint32_t i = first; i < first + count; ++i) {
        const Tri& t = prims[i].tri;
        Grow(n.mn, n.mx, t.a);
        Grow(n.mn, n.mx, t.b);
        Grow(n.mn, n.mx, t.c);
        Grow(cmn, cmx, prims[i].centroid);
    }
    // A hair of padding, so a ray through a vertex on the box's face is never cut off by the
    // rounding of the slab test (the triangle test itself is done in double).
    Vector3 pad = (n.mx - n.mn) * 1e-5f + Vector3(1e-5f, 1e-5f, 1e-5f);
    n.mn = n.mn - pad;
    n.mx = n.mx + pad;
    Vector3 span = cmx - cmn;
    int axis = span.x >= span.y && span.x >= span.z ? 0 : (span.y >= span.z ? 1 : 2);
    if (count <= kLeafSize || span[axis] <= 0.0f) {
        n.first = first;
        n.count = count;
        nodes_[index] = n;
        return index;
    }
    uint32_t half = count / 2;
    auto begin = prims.begin() + first;
    std::nth_element(begin, begin + half, begin + count,
                     [axis](const Prim& a, const Prim& b) { return a.centroid[axis] < b.centroid[axis]; });
    BuildNode(prims, first, half);
    n.first = BuildNode(prims, first + half, count - half);
    n.count = 0;
    nodes_[index] = n;
    return index;
}

// Möller–Trumbore. The determinant is −dot(dir, e1 × e2): positive when the ray meets the front.
bool CollisionMesh::HitTri(const Tri& tri, Vector3 origin, Vector3 dir, float maxT, bool cull, Hit& hit) const {
    // In double from the corners themselves, with the barycentric bounds widened by a hair: with
    // float edges stored per triangle, neighbours did not quite share their edge and rounding put
    // a point on it outside both for about one ray in ten aimed there, so the ray fell through.
    struct D3 {
        double x, y, z;
    };
    auto d3 = [](Vector3 v) { return D3{v.x, v.y, v.z}; };
    auto cross = [](D3 a, D3 b) { return D3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    auto dot = [](D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const D3 a = d3(tri.a), b = d3(tri.b), c = d3(tri.c), dr = d3(dir);
    const D3 e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - a.x, c.y - a.y, c.z - a.z};
    const D3 p = cross(dr, e2);
    const double det = dot(e1, p);
    if (det == 0.0 || (cull && det < 0.0)) return false;
    const double inv = 1.0 / det;
    const D3 s{double(origin.x) - a.x, double(origin.y) - a.y, double(origin.z) - a.z};
    constexpr double kEdge = 1e-9;
    const double u = dot(s, p) * inv;
    if (u < -kEdge || u > 1.0 + kEdge) return false;
    const D3 q = cross(s, e1);
    const double v = dot(dr, q) * inv;
    if (v < -kEdge || u + v > 1.0 + kEdge) return false;
    const double t = dot(e2, q) * inv;
    if (t < 0.0 || t > maxT) return false;
    Vector3 n = Vector3::Cross(tri.b - tri.a, tri.c - tri.a).Normalized();
    hit.t = static_cast<float>(t);
    hit.triangle = tri.source;
    hit.normal = det > 0.0 ? n : -n;
    return true;
}

bool CollisionMesh::Raycast(Vector3 origin, Vector3 dir, float maxT, bool cullBackfaces, Hit& hit) const {
    if (nodes_.empty()) return false;
    bool found = false;
    float best = maxT;
    uint32_t stack[64];
    int top = 0;
    if (EnterBox(nodes_[0].mn, nodes_[0].mx, origin, dir, best) != Mathf::Infinity) stack[top++] = 0;
    while (top > 0) {
        uint32_t ni = stack[--top];
        const Node& n = nodes_[ni];
        if (n.count > 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i)
                if (HitTri(tris_[i], origin, dir, best, cullBackfaces, hit)) {
                    best = hit.t;
                    found = true;
                }
            continue;
        }
        uint32_t a = ni + 1, b = n.first;
        float ta = EnterBox(nodes_[a].mn, nodes_[a].mx, origin, dir, best);
        float tb = EnterBox(nodes_[b].mn, nodes_[b].mx, origin, dir, best);
        if (ta > tb) {
            std::swap(ta, tb);
            std::swap(a, b);
        }
        // The nearer child goes on top so it is searched first and shortens the far one's search.
        if (tb != Mathf::Infinity) stack[top++] = b;
        if (ta != Mathf::Infinity) stack[top++] = a;
    }
    return found;
}

bool CollisionMesh::RaycastBruteForce(Vector3 origin, Vector3 dir, float maxT, bool cullBackfaces, Hit& hit) const {
    bool found = false;
    float best = maxT;
    for (const Tri& t : tris_)
        if (HitTri(t, origin, dir, best, cullBackfaces, hit)) {
            best = hit.t;
            found = true;
        }
    return found;
}

bool CollisionMesh::NodeOverlaps(const Node& n, Vector3 mn, Vector3 mx) const {
    return n.mn.x <= mx.x && n.mx.x >= mn.x && n.mn.y <= mx.y && n.mx.y >= mn.y && n.mn.z <= mx.z && n.mx.z >= mn.z;
}

} // namespace engine
