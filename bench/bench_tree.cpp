// One frame of tree growth on a full-size tree, a whole scene frame with the branches' own steps and
// the tube step, rebuilding every branch's tube (and only the changed ones), and picking over all
// nodes. The tube rebuild is measured against a plain copy of the same vertex bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/FloatVar.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

using namespace Verdane;

namespace {

// A tree grown until it has every branch it may have and nothing grows any more: every branch at its
// node limit or at the largest distance from the seed (the trunk stops near 300 units, short of its
// 571-node cap), every radius at its cap.
struct FullTree {
    std::unique_ptr<engine::Scene> scene;
    TreeManager* tree = nullptr;
    TimeManager* clock = nullptr;
    engine::Camera* camera = nullptr;

    FullTree() {
        BonsaiGlobal::SetWaterLevelVariable(nullptr);
        scene = std::make_unique<engine::Scene>(nullptr, nullptr, 7);
        tree = scene->CreateObject("Tree")->AddComponent<TreeManager>();
        clock = scene->CreateObject("TimeManager")->AddComponent<TimeManager>();
        tree->SpawnInitialTree(false);
        clock->oGrowthMode = GrowthMode::Normal;
        clock->ResetTime();
        Branch* trunk = tree->Branches()[0];
        // Grown on until nothing changes: every branch at its node limit, every radius at its cap.
        size_t before = 0;
        int still = 0;
        for (int i = 0; i < 3000 && (tree->BranchCount() < 15 || still < 5); ++i) {
            before = NodeCount();
            tree->GrowBranchesAndLeaves(1e6f);
            tree->NewBranchTimer(1e6f);
            scene->Step(0.0f); // the branches' own step moves the child caps
            BonsaiGlobal::oWaterLevel()->SetValue(1.0f);
            still = NodeCount() == before ? still + 1 : 0;
        }
        (void)trunk;
        engine::SceneObject* cam = scene->CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 40, -250});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetPixelSize(1080, 1920);
        scene->time().deltaTime = 1.0f / 30.0f;
    }

    size_t NodeCount() const {
        size_t n = 0;
        for (Branch* b : tree->Branches()) n += b->nNodes.size();
        return n;
    }
};

FullTree& Tree() {
    static FullTree t;
    return t;
}

void Describe(benchmark::State& state) {
    FullTree& t = Tree();
    state.counters["branches"] = static_cast<double>(t.tree->BranchCount());
    state.counters["trunkNodes"] = static_cast<double>(t.tree->Branches()[0]->NodeCount());
    state.counters["nodes"] = static_cast<double>(t.NodeCount());
}

// A normal frame: the clock hands one 1/30 s slice to the tree, weeds and water.
void BM_NormalFrame(benchmark::State& state) {
    FullTree& t = Tree();
    for (auto _ : state) t.clock->PassTime(1.0f / 30.0f);
    Describe(state);
}
BENCHMARK(BM_NormalFrame);

// A whole scene frame at 30 fps: the clock's slice, every branch's own step, the tube step every
// 0.1 s (which finds nothing changed on a grown tree) and the tips box.
void BM_SceneFrame(benchmark::State& state) {
    FullTree& t = Tree();
    t.tree->UpdateAllTubes();
    for (auto _ : state) t.scene->Step(1.0f / 30.0f);
    Describe(state);
}
BENCHMARK(BM_SceneFrame);

// The same while every node is still thickening (a young tree's frames).
void BM_NormalFrameAllNodesThickening(benchmark::State& state) {
    FullTree& t = Tree();
    for (Branch* b : t.tree->Branches())
        for (auto& n : b->nNodes) n->fRadius = 0.0f;
    t.tree->SetBranchRadiusCurve(t.tree->BranchRadiusCurve);
    for (auto _ : state) t.clock->PassTime(1.0f / 30.0f);
    Describe(state);
}
BENCHMARK(BM_NormalFrameAllNodesThickening);

// A whole scene frame while every node thickens: each tube step rebuilds every tube.
void BM_SceneFrameAllNodesThickening(benchmark::State& state) {
    FullTree& t = Tree();
    for (auto _ : state) t.scene->Step(1.0f / 30.0f);
    Describe(state);
}
BENCHMARK(BM_SceneFrameAllNodesThickening);

// A fast-growth frame at 30 fps of a 48-hour playback: 1920 simulated seconds in one slice.
void BM_FastGrowthFrame(benchmark::State& state) {
    FullTree& t = Tree();
    for (auto _ : state) {
        t.tree->GrowBranchesAndLeaves(1920.0f);
        t.tree->NewBranchTimer(1920.0f);
    }
    Describe(state);
}
BENCHMARK(BM_FastGrowthFrame);

void BM_RebuildAllTubes(benchmark::State& state) {
    FullTree& t = Tree();
    size_t bytes = 0;
    for (auto _ : state) {
        t.tree->UpdateAllTubes();
        benchmark::ClobberMemory();
    }
    for (Branch* b : t.tree->Branches()) bytes += b->tube->mesh().vertexBytes();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["vertexBytes"] = static_cast<double>(bytes);
    Describe(state);
}
BENCHMARK(BM_RebuildAllTubes);

// The tube step of a grown tree: every branch's nodes are read, no tube needs rebuilding.
void BM_RebuildChangedTubesNoneChanged(benchmark::State& state) {
    FullTree& t = Tree();
    t.tree->UpdateAllTubes();
    for (auto _ : state) benchmark::DoNotOptimize(t.tree->UpdateChangedTubes());
    Describe(state);
}
BENCHMARK(BM_RebuildChangedTubesNoneChanged);

// The limit: copying the same number of vertex bytes, branch by branch.
void BM_CopySameVertexBytes(benchmark::State& state) {
    FullTree& t = Tree();
    t.tree->UpdateAllTubes();
    std::vector<std::vector<char>> from, to;
    size_t bytes = 0;
    for (Branch* b : t.tree->Branches()) {
        const size_t n = b->tube->mesh().vertexBytes();
        from.emplace_back(n, 1);
        to.emplace_back(n, 0);
        bytes += n;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < from.size(); ++i) std::memcpy(to[i].data(), from[i].data(), from[i].size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["vertexBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CopySameVertexBytes);

void BM_PickOverAllNodes(benchmark::State& state) {
    FullTree& t = Tree();
    for (auto _ : state) benchmark::DoNotOptimize(t.tree->GetNodeTouchingArbitraryPoint({540, 900, 0}));
    Describe(state);
}
BENCHMARK(BM_PickOverAllNodes);

} // namespace

BENCHMARK_MAIN();
