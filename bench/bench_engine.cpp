// Engine hot paths: ray casts against a 10 000-triangle mesh collider, and one frame of a scene
// with 10 000 updating components. Each benchmark reports "x_limit", its time per iteration over
// the budget we allow it (below 1 is within budget; the library prints it with an "s" suffix).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Budgets: a pointer ray per frame may cost a few microseconds; one frame of 10 000 trivial
// components must leave most of a 60 Hz frame to the game.
constexpr double kRayBudget = 5e-6;
constexpr double kFrameBudget = 2e-3;

void ReportLimit(benchmark::State& state, double budgetSeconds) {
    state.counters["x_limit"] =
        benchmark::Counter(budgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A rolling soil-like surface of 71 × 71 quads (10 082 triangles) over [-50, 50]², faces up.
std::shared_ptr<const CollisionMesh> HeightField() {
    const int n = 71;
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float fx = -50.0f + 100.0f * x / n, fz = -50.0f + 100.0f * z / n;
            v.push_back({fx, 3.0f * std::sin(fx * 0.2f) * std::cos(fz * 0.15f), fz});
        }
    auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    return std::make_shared<const CollisionMesh>(std::move(v), idx);
}

// A latitude-longitude sphere of radius 10: 51 bands × 100 segments, facing out; the pole bands'
// zero-area halves are dropped, leaving 10 000 triangles.
std::shared_ptr<const CollisionMesh> UvSphere() {
    const int bands = 51, segs = 100;
    std::vector<Vector3> v;
    std::vector<uint32_t> idx;
    for (int b = 0; b <= bands; ++b)
        for (int s = 0; s <= segs; ++s) {
            float th = Mathf::PI * b / bands, ph = 2.0f * Mathf::PI * s / segs;
            float ring = b == bands ? 0.0f : std::sin(th); // exact poles, so both pole bands lose their slivers
            v.push_back(Vector3(ring * std::cos(ph), std::cos(th), ring * std::sin(ph)) * 10.0f);
        }
    auto at = [&](int b, int s) { return static_cast<uint32_t>(b * (segs + 1) + s); };
    for (int b = 0; b < bands; ++b)
        for (int s = 0; s < segs; ++s)
            idx.insert(idx.end(), {at(b, s), at(b, s + 1), at(b + 1, s + 1), at(b, s), at(b + 1, s + 1), at(b + 1, s)});
    return std::make_shared<const CollisionMesh>(std::move(v), idx);
}

struct RaySet {
    std::vector<Ray> rays;
    size_t next = 0;
    const Ray& Next() { return rays[next++ % rays.size()]; }
};

// Straight down onto the field, as the weed and decoration placement rays are.
RaySet DownRays() {
    Random rng(7);
    RaySet set;
    for (int i = 0; i < 1024; ++i) set.rays.emplace_back(Vector3(rng.Range(-50.0f, 50.0f), 50, rng.Range(-50.0f, 50.0f)), Vector3(0, -1, 0));
    return set;
}

// From a shell of radius 30 towards points near the centre, as camera picking rays are.
RaySet InwardRays() {
    Random rng(11);
    RaySet set;
    for (int i = 0; i < 1024; ++i) {
        Vector3 from = rng.onUnitSphere() * 30.0f;
        Vector3 to = rng.insideUnitSphere() * 12.0f;
        set.rays.emplace_back(from, to - from);
    }
    return set;
}

void BM_CollisionMeshBuild10k(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(UvSphere());
    state.counters["triangles"] = static_cast<double>(UvSphere()->triangleCount());
}
BENCHMARK(BM_CollisionMeshBuild10k)->Unit(benchmark::kMillisecond);

template <bool Hierarchy>
void MeshRays(benchmark::State& state, const CollisionMesh& mesh, RaySet rays) {
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rays.Next();
        CollisionMesh::Hit h;
        bool hit = Hierarchy ? mesh.Raycast(r.origin, r.direction, Mathf::Infinity, true, h)
                             : mesh.RaycastBruteForce(r.origin, r.direction, Mathf::Infinity, true, h);
        hits += hit;
        benchmark::DoNotOptimize(h);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    ReportLimit(state, kRayBudget);
}

void BM_RaycastHeightField10k(benchmark::State& state) { MeshRays<true>(state, *HeightField(), DownRays()); }
void BM_RaycastSphere10k(benchmark::State& state) { MeshRays<true>(state, *UvSphere(), InwardRays()); }
void BM_RaycastSphere10kBruteForce(benchmark::State& state) { MeshRays<false>(state, *UvSphere(), InwardRays()); }
BENCHMARK(BM_RaycastHeightField10k);
BENCHMARK(BM_RaycastSphere10k);
BENCHMARK(BM_RaycastSphere10kBruteForce);

// The whole path a game ray takes: facade, layer filter, transform into the collider's frame.
void BM_PhysicsRaycastSceneMesh10k(benchmark::State& state) {
    Scene scene;
    SceneObject* soil = scene.CreateObject("Soil");
    soil->transform()->SetPosition({0, -2, 0});
    soil->transform()->SetEulerAngles({0, 30, 0});
    soil->AddComponent<MeshCollider>()->SetCollisionMesh(HeightField());
    RaySet rays = DownRays();
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(scene, rays.Next(), hit, 100.0f));
    ReportLimit(state, kRayBudget);
}
BENCHMARK(BM_PhysicsRaycastSceneMesh10k);

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_SceneStep10kComponents(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 10000; ++i) {
        std::string name = "O";
        name += std::to_string(i);
        scene.CreateObject(name)->AddComponent<Ticker>();
    }
    scene.Step(1.0f / 60.0f); // Start runs in the first frame; measure steady frames
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(scene.componentCount());
    ReportLimit(state, kFrameBudget);
}
BENCHMARK(BM_SceneStep10kComponents)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
