// Tree growth and tube building on the trees of BenchTrees.h. Cases without a suffix use the tree
// grown by the game's own code as large as it gets; "_CappedDocument" cases use the document at
// the caps (the trunk at its 571 nodes). Each reports the tree it ran on.
// - a normal frame, a whole scene frame, and both while every node thickens;
// - the worst fast-growth frame: a young tree with room on every branch handed a slice that takes
//   every branch to the 100-pass cap, reported with the nodes it added;
// - rebuilding every tube into the mesh the renderer draws, against a plain copy of the same
//   vertex bytes (the ratio is the figure), and the tube step when nothing changed;
// - picking over all nodes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchTrees.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

using namespace Verdane;

namespace {

enum class Kind { Grown, Capped };

// The branches get mesh renderers as in the garden, so a rebuild is measured up to the mesh the
// renderer hands the device.
void DrawBranches(TreeManager& a_tree) {
    engine::Template original = a_tree.oBranchTemplate;
    a_tree.oBranchTemplate.build = [original](engine::Scene& scene, engine::Transform* parent) {
        engine::SceneObject* root = original.build(scene, parent);
        if (root) root->AddComponent<engine::MeshRenderer>();
        return root;
    };
}

engine::Camera* AddCamera(engine::Scene& a_scene) {
    engine::SceneObject* cam = a_scene.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 40, -250});
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    camera->SetPixelSize(1080, 1920);
    a_scene.time().deltaTime = 1.0f / 30.0f;
    return camera;
}

// A plain scene with the tree and its clock (grown), or the persistence pot that opened the
// capped document; the game's singletons allow one at a time, so asking for the other kind
// drops this one.
struct Fixture {
    explicit Fixture(Kind a_kind) : kind(a_kind) {
        BonsaiGlobal::SetWaterLevelVariable(nullptr);
        if (kind == Kind::Capped) {
            pot = std::make_unique<bench_trees::Pot>(false);
            DrawBranches(*pot->tree);
            pot->scene.Step(0.0f); // start-up first: its first step would plant a new tree
            pot->saver->Load("Saves/full.xml");
            pot->scene.EndFrame();
            scene = &pot->scene;
            tree = pot->tree;
            clock = pot->timeManager;
        } else {
            own = std::make_unique<engine::Scene>(nullptr, nullptr, 7);
            scene = own.get();
            tree = scene->CreateObject("Tree")->AddComponent<TreeManager>();
            clock = scene->CreateObject("TimeManager")->AddComponent<TimeManager>();
            DrawBranches(*tree);
            tree->SpawnInitialTree(false);
            bench_trees::GrowUntilStill(*scene, *tree);
        }
        clock->oGrowthMode = GrowthMode::Normal;
        clock->ResetTime();
        camera = AddCamera(*scene);
        tree->UpdateAllTubes();
    }
    Kind kind;
    std::unique_ptr<bench_trees::Pot> pot;
    std::unique_ptr<engine::Scene> own;
    engine::Scene* scene = nullptr;
    TreeManager* tree = nullptr;
    TimeManager* clock = nullptr;
    engine::Camera* camera = nullptr;
};

std::unique_ptr<Fixture>& Slot() {
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& Tree(Kind a_kind) {
    if (!Slot() || Slot()->kind != a_kind) {
        Slot().reset();
        Slot() = std::make_unique<Fixture>(a_kind);
    }
    return *Slot();
}

void Describe(benchmark::State& a_state, const TreeManager& a_tree) {
    a_state.counters["branches"] = static_cast<double>(a_tree.BranchCount());
    a_state.counters["trunkNodes"] = static_cast<double>(a_tree.Branches()[0]->NodeCount());
    a_state.counters["nodes"] = static_cast<double>(bench_trees::NodeCount(a_tree));
}

// A normal frame: the clock hands one 1/30 s slice to the tree, weeds and water.
void NormalFrame(benchmark::State& a_state, Kind a_kind) {
    Fixture& t = Tree(a_kind);
    for (auto _ : a_state) t.clock->PassTime(1.0f / 30.0f);
    Describe(a_state, *t.tree);
}

// A whole scene frame at 30 fps: the clock's slice, every branch's own step, the tube step every
// 0.1 s (which finds nothing changed on a grown tree) and the tips box.
void SceneFrame(benchmark::State& a_state, Kind a_kind) {
    Fixture& t = Tree(a_kind);
    t.tree->UpdateAllTubes();
    for (auto _ : a_state) t.scene->Step(1.0f / 30.0f);
    Describe(a_state, *t.tree);
}

void BM_NormalFrame(benchmark::State& a_state) { NormalFrame(a_state, Kind::Grown); }
BENCHMARK(BM_NormalFrame);

void BM_SceneFrame(benchmark::State& a_state) { SceneFrame(a_state, Kind::Grown); }
BENCHMARK(BM_SceneFrame);

void ThickenEveryNode(Fixture& a_t) {
    for (Branch* b : a_t.tree->Branches())
        for (auto& n : b->nNodes) n->fRadius = 0.0f;
    a_t.tree->SetBranchRadiusCurve(a_t.tree->BranchRadiusCurve);
}

// The same while every node is still thickening (a young tree's frames).
void BM_NormalFrameAllNodesThickening(benchmark::State& a_state) {
    Fixture& t = Tree(Kind::Grown);
    ThickenEveryNode(t);
    for (auto _ : a_state) t.clock->PassTime(1.0f / 30.0f);
    Describe(a_state, *t.tree);
}
BENCHMARK(BM_NormalFrameAllNodesThickening);

// A whole scene frame while every node thickens: each tube step rebuilds every tube.
void BM_SceneFrameAllNodesThickening(benchmark::State& a_state) {
    Fixture& t = Tree(Kind::Grown);
    for (auto _ : a_state) t.scene->Step(1.0f / 30.0f);
    Describe(a_state, *t.tree);
}
BENCHMARK(BM_SceneFrameAllNodesThickening);

// The worst frame fast growth can hand the tree: a young tree with room on every branch, given a
// slice (a long time away played back in three seconds) that takes every growing branch to the
// 100-pass cap and starts the tree's last branches too. Each iteration starts from a fresh tree.
void BM_FastGrowthFrame(benchmark::State& a_state) {
    Slot().reset();
    constexpr float kSlice = 1e6f;
    constexpr int kBranchesBefore = 11;
    double added = 0.0, branches = 0.0, before = 0.0;
    for (auto _ : a_state) {
        a_state.PauseTiming();
        BonsaiGlobal::SetWaterLevelVariable(nullptr);
        auto scene = std::make_unique<engine::Scene>(nullptr, nullptr, 7);
        auto* tree = scene->CreateObject("Tree")->AddComponent<TreeManager>();
        scene->CreateObject("TimeManager")->AddComponent<TimeManager>();
        tree->SpawnInitialTree(false);
        bench_trees::GrowYoungTree(*scene, *tree, kBranchesBefore);
        const size_t start = bench_trees::NodeCount(*tree);
        a_state.ResumeTiming();
        tree->GrowBranchesAndLeaves(kSlice);
        tree->NewBranchTimer(kSlice);
        a_state.PauseTiming();
        added += static_cast<double>(bench_trees::NodeCount(*tree) - start);
        before += static_cast<double>(start);
        branches += tree->BranchCount() - kBranchesBefore;
        scene.reset();
        a_state.ResumeTiming();
    }
    const double n = static_cast<double>(a_state.iterations());
    a_state.counters["nodesBefore"] = before / n;
    a_state.counters["nodesAdded"] = added / n;
    a_state.counters["branchesStarted"] = branches / n;
    a_state.counters["sliceSeconds"] = kSlice;
}
BENCHMARK(BM_FastGrowthFrame)->Unit(benchmark::kMicrosecond)->Iterations(30);

size_t VertexBytes(const TreeManager& a_tree) {
    size_t bytes = 0;
    for (Branch* b : a_tree.Branches()) bytes += b->tube->mesh().vertexBytes();
    return bytes;
}

// The limit: copying the same number of vertex bytes, branch by branch, at its best of several
// batches (noise only ever adds time).
double CopyNanoseconds(const TreeManager& a_tree) {
    std::vector<std::vector<char>> from, to;
    for (Branch* b : a_tree.Branches()) {
        const size_t n = b->tube->mesh().vertexBytes();
        from.emplace_back(n, 1);
        to.emplace_back(n, 0);
    }
    double best = 1e300;
    for (int batch = 0; batch < 20; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int run = 0; run < 50; ++run) {
            for (size_t i = 0; i < from.size(); ++i) std::memcpy(to[i].data(), from[i].data(), from[i].size());
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / 50.0);
    }
    return best;
}

// Every tube rebuilt and handed to its renderer, as a tree whose every node moved needs.
void RebuildAllTubes(benchmark::State& a_state, Kind a_kind) {
    Fixture& t = Tree(a_kind);
    std::vector<engine::MeshRenderer*> renderers;
    for (Branch* b : t.tree->Branches()) renderers.push_back(b->GetComponent<engine::MeshRenderer>());
    const double limit = CopyNanoseconds(*t.tree);
    // Measured as the limit is: the best of batches of 50 rebuilds (a busy machine's preemptions
    // only ever add time), and the mean of all beside it.
    double total = 0.0, batch = 0.0, best = 1e300;
    int inBatch = 0;
    for (auto _ : a_state) {
        const auto start = std::chrono::steady_clock::now();
        t.tree->UpdateAllTubes();
        for (engine::MeshRenderer* r : renderers) benchmark::DoNotOptimize(r->ResolveMesh());
        benchmark::ClobberMemory();
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        total += ns;
        batch += ns;
        if (++inBatch == 50) {
            best = std::min(best, batch / 50.0);
            batch = 0.0;
            inBatch = 0;
        }
    }
    const double mean = total / static_cast<double>(a_state.iterations());
    const size_t bytes = VertexBytes(*t.tree);
    a_state.SetBytesProcessed(static_cast<int64_t>(a_state.iterations() * bytes));
    a_state.counters["vertexBytes"] = static_cast<double>(bytes);
    a_state.counters["copy_ns"] = limit;
    a_state.counters["rebuild_best_ns"] = best < 1e300 ? best : mean;
    a_state.counters["ratio_to_copy"] = (best < 1e300 ? best : mean) / limit;
    a_state.counters["ratio_mean_to_copy"] = mean / limit;
    Describe(a_state, *t.tree);
}

void BM_RebuildAllTubes(benchmark::State& a_state) { RebuildAllTubes(a_state, Kind::Grown); }
BENCHMARK(BM_RebuildAllTubes);

// The tube step of a grown tree: every branch's nodes are read, no tube needs rebuilding.
void BM_RebuildChangedTubesNoneChanged(benchmark::State& a_state) {
    Fixture& t = Tree(Kind::Grown);
    t.tree->UpdateAllTubes();
    for (auto _ : a_state) benchmark::DoNotOptimize(t.tree->UpdateChangedTubes());
    Describe(a_state, *t.tree);
}
BENCHMARK(BM_RebuildChangedTubesNoneChanged);

// The copy on its own, for comparison across runs (the rebuild cases measure their own limit).
void CopySameVertexBytes(benchmark::State& a_state, Kind a_kind) {
    Fixture& t = Tree(a_kind);
    std::vector<std::vector<char>> from, to;
    for (Branch* b : t.tree->Branches()) {
        const size_t n = b->tube->mesh().vertexBytes();
        from.emplace_back(n, 1);
        to.emplace_back(n, 0);
    }
    for (auto _ : a_state) {
        for (size_t i = 0; i < from.size(); ++i) std::memcpy(to[i].data(), from[i].data(), from[i].size());
        benchmark::ClobberMemory();
    }
    const size_t bytes = VertexBytes(*t.tree);
    a_state.SetBytesProcessed(static_cast<int64_t>(a_state.iterations() * bytes));
    a_state.counters["vertexBytes"] = static_cast<double>(bytes);
}

void BM_CopySameVertexBytes(benchmark::State& a_state) { CopySameVertexBytes(a_state, Kind::Grown); }
BENCHMARK(BM_CopySameVertexBytes);

void PickOverAllNodes(benchmark::State& a_state, Kind a_kind) {
    Fixture& t = Tree(a_kind);
    for (auto _ : a_state) benchmark::DoNotOptimize(t.tree->GetNodeTouchingArbitraryPoint({540, 900, 0}));
    Describe(a_state, *t.tree);
}

void BM_PickOverAllNodes(benchmark::State& a_state) { PickOverAllNodes(a_state, Kind::Grown); }
BENCHMARK(BM_PickOverAllNodes);

void BM_NormalFrame_CappedDocument(benchmark::State& a_state) { NormalFrame(a_state, Kind::Capped); }
BENCHMARK(BM_NormalFrame_CappedDocument);

void BM_SceneFrame_CappedDocument(benchmark::State& a_state) { SceneFrame(a_state, Kind::Capped); }
BENCHMARK(BM_SceneFrame_CappedDocument);

void BM_RebuildAllTubes_CappedDocument(benchmark::State& a_state) { RebuildAllTubes(a_state, Kind::Capped); }
BENCHMARK(BM_RebuildAllTubes_CappedDocument);

void BM_CopySameVertexBytes_CappedDocument(benchmark::State& a_state) { CopySameVertexBytes(a_state, Kind::Capped); }
BENCHMARK(BM_CopySameVertexBytes_CappedDocument);

void BM_PickOverAllNodes_CappedDocument(benchmark::State& a_state) { PickOverAllNodes(a_state, Kind::Capped); }
BENCHMARK(BM_PickOverAllNodes_CappedDocument);

} // namespace

BENCHMARK_MAIN();
