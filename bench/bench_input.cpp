// One frame of the input component's dispatch in the garden at 1280x720: the full-size tree (grown
// by the game's own code as large as it gets) with twenty decorations on the soil. A press on the
// crown is the worst a frame meets: the direction arrow's cast, the selection cast, the node search
// over every node, the cast that lets the nearest tagged collider decide, and selecting the branch
// with its guide. Aim: 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

#include "BenchTrees.h"
#include "app/SceneAssembly.h"
#include "decoration/DecorationManager.h"
#include "engine/ui/Button.h"
#include "input/UserInput.h"
#include "ui/Tutorial.h"

// The scene assembly lives with the executable; the benchmark builds the very same scene.

namespace {

constexpr double kLimitMs = 0.2;
constexpr float kDt = 1.0f / 30.0f;
constexpr int kDecorations = 20;

struct Garden {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden;
    engine::Vector2 crown;

    Garden() {
        scene = std::make_unique<engine::Scene>(&resources, &input, 1234);
        scene->screen().width = 1280;
        scene->screen().height = 720;
        garden = VerdaneApp::AssembleGarden(*scene, std::string(VERDANE_CONTENT_DIR), engine::PlatformKind::DesktopLinux);
        // A seasoned player: every lesson done, so no card holds the garden's input.
        if (Verdane::Tutorial* t = Verdane::Tutorial::Instance())
            for (const engine::Template* step : resources.LoadAllTemplates(Verdane::Tutorial::kStepFolder))
                t->CompleteStep(step->name);
        garden_test_frames(130, true);
        bench_trees::GrowUntilStill(*scene, *garden.tree);
        const std::vector<const engine::Template*> kinds = resources.LoadAllTemplates("Prefabs/Decorations");
        for (int i = 0; i < kDecorations && !kinds.empty(); ++i)
            garden.decorations.manager->PlaceDecoration(*kinds[static_cast<size_t>(i) % kinds.size()]);
        garden_test_frames(20, false);
        // The middle of the crown: where a press meets leaves, branches and the most colliders.
        const engine::Vector3 mid = garden.tree->MidTreePoint;
        const engine::Vector3 s = garden.rig.camera->WorldToScreenPoint(mid);
        crown = {s.x, s.y};
    }
    void garden_test_frames(int a_iCount, bool a_bPressCatchUp) {
        for (int f = 1; f <= a_iCount; ++f) {
            if (a_bPressCatchUp && f == 2 && garden.hud.hud.fastGrowthButton)
                garden.hud.hud.fastGrowthButton->Press();
            input.NewFrame();
            scene->Step(kDt);
        }
    }
    size_t Colliders() const { return scene->FindObjectsOfType<engine::Collider>().size(); }
};

Garden& TheGarden() {
    static Garden g;
    return g;
}

void Report(benchmark::State& state, double totalMs) {
    Garden& g = TheGarden();
    const double perFrame = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["ratio_to_limit"] = perFrame / kLimitMs;
    state.counters["nodes"] = static_cast<double>(bench_trees::NodeCount(*g.garden.tree));
    state.counters["branches"] = g.garden.tree->BranchCount();
    state.counters["decorations"] = static_cast<double>(g.garden.decorations.manager->Decorations().size());
    state.counters["colliders"] = static_cast<double>(g.Colliders());
}

// Each iteration is a frame in which the pointer went down on the crown.
void BM_UserInputDispatch(benchmark::State& state) {
    Garden& g = TheGarden();
    Verdane::UserInput* input = g.garden.input.input;
    g.input.SetMousePosition(g.crown);
    double total = 0.0;
    for (auto _ : state) {
        g.input.SetMouseButton(0, false);
        g.input.NewFrame();
        g.input.SetMouseButton(0, true);
        const auto start = std::chrono::steady_clock::now();
        input->HandleFrame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (input->oSelectedObjectType != Verdane::ObjectType::Branch)
        state.SkipWithError(
            "the press on the crown selected no branch: the frame measured is not the one named");
    Report(state, total);
}
BENCHMARK(BM_UserInputDispatch)->Unit(benchmark::kMicrosecond);

// The frames between presses: the pointer held on the crown with a branch selected.
void BM_UserInputDispatchHeld(benchmark::State& state) {
    Garden& g = TheGarden();
    Verdane::UserInput* input = g.garden.input.input;
    g.input.SetMousePosition(g.crown);
    g.input.SetMouseButton(0, true);
    g.input.NewFrame();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        input->HandleFrame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, total);
}
BENCHMARK(BM_UserInputDispatchHeld)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
