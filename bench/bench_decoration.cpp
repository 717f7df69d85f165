// The decoration art's costs: what start-up pays (reading and registering the content, nothing
// built), what the first placement of each decoration pays (its model), and what the catalogue
// pays the first time it asks for every icon.
// Aims: registering under 1 ms of start-up; all models under 20 ms; all icons under 60 ms, about
// two frames once when the catalogue first opens.
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "decoration/models/DecorationTemplates.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace {

using Verdane::DecorationTemplates::kDecorationFolder;
using Verdane::DecorationTemplates::kIconFolder;
using Verdane::DecorationTemplates::kTimedUnlockFolder;

const nlohmann::json& Content() {
    static const nlohmann::json content =
        Verdane::DecorationTemplates::ReadFile(VERDANE_SOURCE_DIR "/content/decorations/decorations.json");
    return content;
}

std::vector<std::string> Paths(const engine::Resources& res) {
    std::vector<std::string> out;
    for (const char* folder : {kDecorationFolder, kTimedUnlockFolder})
        for (const engine::Template* t : res.LoadAllTemplates(folder))
            out.push_back(t->path);
    return out;
}

void Report(benchmark::State& state, double limitMs) {
    state.counters["x_limit"] = benchmark::Counter(
        limitMs / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Start-up's share, as the assembly pays it: reading the file and registering what it names.
void BM_DecorationRegisterAtStartUp(benchmark::State& state) {
    engine::PlatformLog::Get().SetStderrEnabled(false);
    size_t templates = 0;
    for (auto _ : state) {
        engine::Resources res;
        Verdane::DecorationArt art = Verdane::DecorationTemplates::Register(
            res, Verdane::DecorationTemplates::ReadFile(VERDANE_SOURCE_DIR
                                                        "/content/decorations/decorations.json"));
        templates = art.decorations.size() + art.timedUnlocks.size();
        benchmark::DoNotOptimize(art.sLockTemplate.data());
    }
    state.counters["templates"] = static_cast<double>(templates);
    Report(state, 1.0);
}
BENCHMARK(BM_DecorationRegisterAtStartUp)->Unit(benchmark::kMicrosecond);

// Every model built once, as the first placement of each kind does.
void BM_DecorationFirstPlacementOfEveryKind(benchmark::State& state) {
    double triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto res = std::make_unique<engine::Resources>();
        Verdane::DecorationTemplates::Register(*res, Content());
        auto scene = std::make_unique<engine::Scene>(res.get());
        state.ResumeTiming();
        triangles = 0;
        for (const std::string& path : Paths(*res)) {
            engine::SceneObject* o = scene->Instantiate(path);
            for (engine::MeshFilter* f : o->GetComponentsInChildren<engine::MeshFilter>())
                triangles += static_cast<double>(f->mesh->triangles().size() / 3);
        }
        state.PauseTiming();
        scene.reset();
        res.reset();
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
    Report(state, 20.0);
}
BENCHMARK(BM_DecorationFirstPlacementOfEveryKind)->Unit(benchmark::kMillisecond);

// Every catalogue icon painted, models included: the catalogue's first opening.
void BM_DecorationIconsFirstCatalogueOpening(benchmark::State& state) {
    size_t icons = 0;
    int size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto res = std::make_unique<engine::Resources>();
        Verdane::DecorationTemplates::Register(*res, Content());
        state.ResumeTiming();
        auto all = res->LoadAll<engine::Texture>(kIconFolder);
        state.PauseTiming(); // what was made stays for the rest of the run; freeing it is not the cost
        icons = all.size();
        size = all.empty() ? 0 : all.front()->width();
        all.clear();
        res.reset();
        state.ResumeTiming();
    }
    state.counters["icons"] = static_cast<double>(icons);
    state.counters["icon_px"] = size;
    Report(state, 60.0);
}
BENCHMARK(BM_DecorationIconsFirstCatalogueOpening)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
