// Layout and draw-list building of the in-game HUD, per frame, at two window shapes.
// Aim: under 0.5 ms of CPU per frame.
#include <benchmark/benchmark.h>

#include "ambience/BackgroundColour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "ui/HudBuilder.h"
#include "ui/UIStateManager.h"

namespace {
struct HudScene {
    engine::Scene scene;
    Verdane::Hud hud;
    HudScene(int w, int h) {
        scene.screen().width = w;
        scene.screen().height = h;
        engine::SceneObject* m = scene.CreateObject("UIStateManager");
        m->SetActive(false);
        auto* manager = m->AddComponent<Verdane::UIStateManager>();
        auto bgs = Verdane::BackgroundColour::LoadFile(VERDANE_SOURCE_DIR "/content/ui/background_colours.json");
        hud = Verdane::HudBuilder::BuildFromFile(scene, VERDANE_SOURCE_DIR "/content/ui/hud.json", manager, bgs);
        m->SetActive(true);
        scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        hud.treeName->text = "Juniper <color=#5E9C76>No. 3</color>";
        hud.treeAge->text = "Age: <b>2</b> years, 41 days";
        hud.fastGrowthButton->gameObject()->SetActive(true);
        for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60);
    }
};

void DrawHud(benchmark::State& state, int w, int h) {
    HudScene hs(w, h);
    engine::UIDrawList list;
    for (auto _ : state) {
        engine::Canvas::BuildDrawList(hs.scene, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
    state.counters["commands"] = static_cast<double>(list.commands().size());
}

// A whole UI frame: the event system's pass (layout and hit test) plus the draw list, with the
// age text changing every frame so its glyphs are laid out again.
void FullFrame(benchmark::State& state) {
    HudScene hs(1280, 720);
    engine::UIDrawList list;
    engine::EventSystem* es = engine::EventSystem::Current(hs.scene);
    int n = 0;
    for (auto _ : state) {
        hs.hud.treeAge->text = "Age: " + std::to_string(n++ % 1000) + " days";
        es->Process();
        engine::Canvas::BuildDrawList(hs.scene, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
} // namespace

BENCHMARK_CAPTURE(DrawHud, landscape_1280x720, 1280, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawHud, portrait_720x1280, 720, 1280)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
