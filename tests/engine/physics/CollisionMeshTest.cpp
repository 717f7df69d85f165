#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/CollisionMesh.h"

using namespace engine;

namespace {

// A soup of small triangles of random orientation, so both faces are met from every direction.
CollisionMesh RandomSoup(Random& rng, int triangles) {
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    for (int i = 0; i < triangles; ++i) {
        Vector3 c(rng.Range(-10.0f, 10.0f), rng.Range(-10.0f, 10.0f), rng.Range(-10.0f, 10.0f));
        for (int k = 0; k < 3; ++k) {
            idx.push_back(static_cast<uint32_t>(v.size()));
            v.push_back(c + Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)));
        }
    }
    return CollisionMesh(std::move(v), idx);
}

} // namespace

TEST(CollisionMesh, HierarchyAgreesWithBruteForce) {
    Random rng(1234);
    CollisionMesh mesh = RandomSoup(rng, 3000);
    ASSERT_EQ(mesh.triangleCount(), 3000u);
    EXPECT_GT(mesh.nodeCount(), 3000u / 4);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector3 o(rng.Range(-15.0f, 15.0f), rng.Range(-15.0f, 15.0f), rng.Range(-15.0f, 15.0f));
        Vector3 d = Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)).Normalized();
        if (i % 7 == 0) d = Vector3(0, -1, 0); // axis-aligned rays take the zero-component slab path
        float maxT = i % 3 == 0 ? 8.0f : Mathf::Infinity;
        bool cull = i % 2 == 0;
        CollisionMesh::Hit fast, slow;
        bool a = mesh.Raycast(o, d, maxT, cull, fast);
        bool b = mesh.RaycastBruteForce(o, d, maxT, cull, slow);
        ASSERT_EQ(a, b) << "ray " << i;
        if (!a) continue;
        ++hits;
        EXPECT_FLOAT_EQ(fast.t, slow.t) << "ray " << i;
        EXPECT_EQ(fast.triangle, slow.triangle) << "ray " << i;
        EXPECT_LE(Vector3::Dot(fast.normal, d), 0.0f) << "ray " << i;
    }
    EXPECT_GT(hits, 300); // the comparison is only worth something if many rays hit
}

TEST(CollisionMesh, BadTrianglesAreLeftOutButKeepTheirNumbers) {
    std::vector<Vector3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}};
    // 0: past the vertex list; 1: no area (collinear); 2: a good one.
    CollisionMesh mesh(v, {0, 1, 9, 0, 2, 3, 0, 1, 2, 7});
    EXPECT_EQ(mesh.triangleCount(), 1u);
    CollisionMesh::Hit hit;
    ASSERT_TRUE(mesh.Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, Mathf::Infinity, true, hit));
    EXPECT_EQ(hit.triangle, 2);
    EXPECT_FALSE(CollisionMesh({}, {}).Raycast({0, 1, 0}, {0, -1, 0}, Mathf::Infinity, false, hit));
}

// A ray through the edge two triangles share, or through the vertex several share, must hit one
// of them: neighbours that don't share their edge exactly, or a tight float test, let a press
// exactly above a seam of the soil fall through it.
TEST(CollisionMesh, RaysThroughSharedEdgesAndVerticesHit) {
    Random rng(7);
    const int n = 16;
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) v.push_back({x * 7.3f - 70.0f, rng.Range(-3.0f, 3.0f), z * 6.1f - 60.0f});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    CollisionMesh mesh(v, idx);
    int misses = 0, rays = 0;
    for (int i = 0; i < 4000; ++i) {
        int x = rng.Range(0, n - 1), z = rng.Range(1, n - 1);
        uint32_t b = z * (n + 1) + x + 1, c = b + n;
        float f = i % 4 == 0 ? 0.0f : rng.Range(0.0f, 1.0f); // a shared vertex, or the shared diagonal
        Vector3 p = v[b] + (v[c] - v[b]) * f;
        CollisionMesh::Hit hit;
        for (bool cull : {false, true}) {
            ++rays;
            if (!mesh.Raycast(p + Vector3(0, 50, 0), {0, -1, 0}, 100.0f, cull, hit) &&
                !mesh.Raycast(p - Vector3(0, 50, 0), {0, 1, 0}, 100.0f, cull, hit))
                ++misses;
        }
    }
    EXPECT_EQ(misses, 0) << "of " << rays << " rays";
}
