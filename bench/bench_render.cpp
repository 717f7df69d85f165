// Frame cost of the full garden scene at 1280x720 offscreen: the CPU time of the scene update
// plus building and submitting the draw passes, and the wall time of a whole frame on the GL
// device (Mesa's software rasteriser here). Limits: 2 ms for update + submission, 33 ms a frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>

#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/InputState.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

// The scene assembly lives with the executable; the benchmark builds the very same scene.
#include "app/GardenAssembly.inc"

namespace {

constexpr double kUpdateLimitMs = 2.0;
constexpr double kFrameLimitMs = 33.0;
constexpr float kDt = 1.0f / 30.0f;

struct Garden {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    engine::SceneRenderer renderer;

    explicit Garden(engine::RenderDevice& device) {
        scene = std::make_unique<engine::Scene>(&resources, &input, 1234);
        scene->screen().width = 1280;
        scene->screen().height = 720;
        garden = VerdaneApp::AssembleGarden(*scene, VerdaneApp::ContentDir(), engine::PlatformKind::DesktopLinux);
        // Grow the first two days, as the player's first fast growth does (the button the
        // clock shows at start, pressed on the second frame).
        for (int f = 1; f <= 130; ++f) {
            if (f == 2 && garden.hud.hud.fastGrowthButton) garden.hud.hud.fastGrowthButton->Press();
            Frame(device);
        }
    }
    void Frame(engine::RenderDevice& device) {
        input.NewFrame();
        scene->BeginFrame(kDt);
        renderer.Render(*scene, device);
        scene->EndFrame();
    }
    VerdaneApp::GardenScene garden;
};

struct Gl {
    engine::SdlWindow window;
    std::unique_ptr<engine::GlRenderDevice> device;
    bool ok = false;
    Gl() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings ws;
        ws.width = 1280;
        ws.height = 720;
        ws.vsync = false;
        ok = window.Open(ws);
        if (ok) device = std::make_unique<engine::GlRenderDevice>(window.gles());
    }
};

// The measured time per frame against its limit: below 1 is within budget.
void Report(benchmark::State& state, double totalMs, double limitMs) {
    double perFrame = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["ratio_to_limit"] = perFrame / limitMs;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_UpdateAndSubmit_Headless(benchmark::State& state) {
    engine::HeadlessRenderDevice device;
    Garden g(device);
    double total = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.Frame(device);
        total += Ms(t0, std::chrono::steady_clock::now());
    }
    Report(state, total, kUpdateLimitMs);
    state.counters["draws"] = device.stats().drawCalls / static_cast<double>(device.stats().frames);
}
BENCHMARK(BM_UpdateAndSubmit_Headless)->Unit(benchmark::kMillisecond);

// Submission into GL without waiting for the rasteriser: what the game thread spends.
void BM_UpdateAndSubmit_Gl(benchmark::State& state) {
    Gl gl;
    if (!gl.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Garden g(*gl.device);
    glFinish();
    double total = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.Frame(*gl.device);
        total += Ms(t0, std::chrono::steady_clock::now());
        state.PauseTiming();
        glFinish();
        gl.window.Swap();
        state.ResumeTiming();
    }
    Report(state, total, kUpdateLimitMs);
}
BENCHMARK(BM_UpdateAndSubmit_Gl)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame until its pixels exist and are presented.
void BM_FrameWall_Gl(benchmark::State& state) {
    Gl gl;
    if (!gl.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Garden g(*gl.device);
    double total = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.Frame(*gl.device);
        glFinish();
        gl.window.Swap();
        total += Ms(t0, std::chrono::steady_clock::now());
    }
    Report(state, total, kFrameLimitMs);
}
// A longer run: single slow frames (a busy machine) should not decide the figure.
BENCHMARK(BM_FrameWall_Gl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
