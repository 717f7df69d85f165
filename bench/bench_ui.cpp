// Layout and draw-list building of the in-game HUD, per frame, at two window shapes (aim under
// 0.5 ms of CPU per frame); the catalogue's page with every card and its live preview, per frame
// (aim under 1 ms of CPU); and every frame of the main menu's slide to the next slot drawn on the
// GL device (aim: none above 33 ms on llvmpipe).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>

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

#include "app/SceneAssembly.h"
#include "engine/input/InputState.h"
#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "persistence/SaveSlots.h"
#include "ui/CarouselSelection.h"
#include "ui/LoadScreen.h"
#include "ui/StoreUI.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr double kCatalogueLimitMs = 1.0;
constexpr double kFrameLimitMs = 33.0;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The assembled garden, frames stepped and drawn on the given device.
struct Garden {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    engine::SceneRenderer renderer;
    VerdaneApp::GardenScene garden;
    explicit Garden(engine::RenderDevice& device) {
        scene = std::make_unique<engine::Scene>(&resources, &input, 1234);
        scene->screen().width = 1280;
        scene->screen().height = 720;
        garden = VerdaneApp::AssembleGarden(*scene, std::string(VERDANE_CONTENT_DIR), engine::PlatformKind::DesktopLinux);
        for (int f = 0; f < 5; ++f) Frame(device);
    }
    ~Garden() { scene.reset(); }
    void Frame(engine::RenderDevice& device) {
        input.NewFrame();
        scene->BeginFrame(kDt);
        renderer.Render(*scene, device);
        scene->EndFrame();
    }
    Verdane::UIStateManager& States() { return *garden.hud.states; }
};

// The decorations page (the one with the most cards) open, every card's picture made, the chosen
// card previewed by its camera; with a_bSwiping the row is dragged every frame, so every card's
// scale and fade and the nearest card are worked out again each time: the worst a player meets.
void CatalogueFrame(benchmark::State& state, bool a_bSwiping) {
    engine::HeadlessRenderDevice device;
    Garden g(device);
    g.States().SetUIState(Verdane::UIStates::Store, true);
    Verdane::StoreUI* store = g.garden.screens.catalogue.store;
    store->SetStoreLayout(Verdane::StoreLayout::DECORATIONS, true);
    for (int f = 0; f < 60; ++f) g.Frame(device); // pictures and the fade-in
    auto* carousel = store->tDecorationCardParent->gameObject()->GetComponent<Verdane::CarouselSelection>();
    if (a_bSwiping) {
        g.input.SetMouseButton(0, true);
        carousel->UI_MouseDownForDrag();
    }
    device.ResetStats();
    float direction = -1.0f;
    double total = 0.0;
    for (auto _ : state) {
        if (a_bSwiping) {
            if (carousel->i_CurrentlySelected >= carousel->CardCount() - 1) direction = 1.0f;
            if (carousel->i_CurrentlySelected == 0) direction = -1.0f;
            carousel->DragBy(direction * carousel->Pitch() * 0.37f);
            g.input.SetMouseButton(0, true);
        }
        auto t0 = std::chrono::steady_clock::now();
        g.Frame(device);
        total += Ms(t0, std::chrono::steady_clock::now());
    }
    const double perFrame = state.iterations() ? total / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["ratio_to_limit"] = perFrame / kCatalogueLimitMs;
    state.counters["cards"] = static_cast<double>(store->AllCards().size());
    state.counters["page_cards"] = carousel->CardCount();
    state.counters["passes_per_frame"] = device.stats().frames ? device.stats().passes / static_cast<double>(device.stats().frames) : 0;
    state.counters["preview"] = store->SelectedItem.empty() ? 0 : 1;
}

// Every frame of sliding to the next slot and back, on the GL device (llvmpipe offscreen): the
// first slide makes the new slot's tree while the garden is out of view.
void SlotSlideFrames(benchmark::State& state) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.vsync = false;
    if (!window.Open(ws)) return state.SkipWithError("no GL context");
    auto device = std::make_unique<engine::GlRenderDevice>(window.gles());
    {
        Garden g(*device);
        g.States().SetUIState(Verdane::UIStates::LoadScreen, true);
        Verdane::LoadScreen* menu = g.garden.screens.saveSlots.loadScreen;
        for (int f = 0; f < 20; ++f) g.Frame(*device);
        glFinish();
        double worst = 0.0, total = 0.0, worstSwitch = 0.0;
        int worstAt = 0;
        int frames = 0, direction = 1;
        for (auto _ : state) {
            if (direction > 0) menu->UI_RightButton();
            else menu->UI_LeftButton();
            direction = -direction;
            for (int f = 0; f < 24; ++f) { // the half-second slide at 30 frames a second, and a little
                const int before = menu->CurrentSaveIndex();
                auto t0 = std::chrono::steady_clock::now();
                g.Frame(*device);
                glFinish();
                const double ms = Ms(t0, std::chrono::steady_clock::now());
                if (ms > worst) worst = ms, worstAt = f;
                // The frame out of view in which the other slot is opened (or made, the first time).
                if (menu->CurrentSaveIndex() != before) worstSwitch = std::max(worstSwitch, ms);
                total += ms;
                ++frames;
                window.Swap();
            }
        }
        state.counters["worst_frame_ms"] = worst;
        state.counters["worst_switch_frame_ms"] = worstSwitch;
        state.counters["worst_frame_of_slide"] = worstAt; // 0: the frame of the press
        state.counters["mean_frame_ms"] = frames ? total / frames : 0.0;
        state.counters["ratio_to_limit"] = worst / kFrameLimitMs;
        state.counters["slots"] = static_cast<double>(g.garden.slots->l_oSaveSlots.size());
    }
    device.reset();
}

} // namespace

BENCHMARK_CAPTURE(CatalogueFrame, decorations_page, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CatalogueFrame, decorations_page_swiping, true)->Unit(benchmark::kMillisecond);
BENCHMARK(SlotSlideFrames)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK_CAPTURE(DrawHud, landscape_1280x720, 1280, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawHud, portrait_720x1280, 720, 1280)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
