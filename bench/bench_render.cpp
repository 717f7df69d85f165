// Frame cost of the full garden scene at 1280x720 offscreen: the CPU time of the scene update
// plus building and submitting the draw passes, and the wall time of a whole frame on the GL
// device (Mesa's software rasteriser here). Limits: 2 ms for update + submission, 33 ms a frame.
// Cases without a suffix draw the full-size tree (grown by the game's own code as large as it
// gets); "_TwoDayTree" cases draw a new tree after its first two days, as before. "_Garden" cases
// draw the full-size tree with 20 decorations on the soil and a creature walking, with the key
// light's shadow map and the wind ("_NoEffects": both off, the look without them).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/InputState.h"
#include "engine/render/PngFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

#include "BenchTrees.h"
#include "app/SceneAssembly.h"
#include "engine/ui/Button.h"
#include "decoration/CreatureAnimation.h"
#include "decoration/CreatureTemplates.h"
#include "decoration/DecorationManager.h"

// The scene assembly lives with the executable; the benchmark builds the very same scene.

namespace {

constexpr double kUpdateLimitMs = 2.0;
constexpr double kFrameLimitMs = 33.0;
constexpr double kFrameAimMs = 16.7; // 60 fps, the aim with the process held to two cores
constexpr float kDt = 1.0f / 30.0f;

enum class TreeSize { Full, TwoDays };

// What else the garden holds and draws: the bare full-size tree as before, or a dressed garden
// with its effects on or off.
enum class Dressing { None, Effects, NoEffects };

struct Garden {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    engine::SceneRenderer renderer;

    Garden(engine::RenderDevice& device, TreeSize size, engine::AntiAliasing aa = engine::AntiAliasing::Automatic,
           Dressing dressing = Dressing::None) {
        scene = std::make_unique<engine::Scene>(&resources, &input, 1234);
        scene->screen().width = 1280;
        scene->screen().height = 720;
        scene->Service<engine::RenderWorld>().settings.antiAliasing = aa;
        garden = VerdaneApp::AssembleGarden(*scene, std::string(VERDANE_CONTENT_DIR), engine::PlatformKind::DesktopLinux);
        // Grow the first two days, as the player's first fast growth does (the button the
        // clock shows at start, pressed on the second frame).
        for (int f = 1; f <= 130; ++f) {
            if (f == 2 && garden.hud.hud.fastGrowthButton) garden.hud.hud.fastGrowthButton->Press();
            Frame(device);
        }
        if (size == TreeSize::TwoDays) return;
        bench_trees::GrowUntilStill(*scene, *garden.tree);
        if (dressing != Dressing::None) Dress(dressing == Dressing::Effects);
        // A few frames so the tubes, leaves and what follows the tree catch up.
        for (int f = 0; f < 10; ++f) Frame(device);
    }
    // Twenty decorations where the player's placement puts them, and a creature walking on the soil.
    void Dress(bool effects) {
        engine::RenderSettings& settings = scene->Service<engine::RenderWorld>().settings;
        settings.shadows = effects;
        if (!effects) settings.windStrength = 0.0f;
        Verdane::DecorationManager* decorations = Verdane::DecorationManager::Instance();
        std::vector<const engine::Template*> kinds = resources.LoadAllTemplates(Verdane::DecorationManager::kTemplateFolder);
        for (int i = 0; decorations && !kinds.empty() && i < 20; ++i)
            decorations->PlaceDecoration(*kinds[static_cast<size_t>(i) % kinds.size()]);
        engine::SceneObject* creature = scene->Instantiate(std::string(Verdane::CreatureTemplates::kFolder) + "Frog");
        if (!creature) return;
        const engine::Ray down({38.0f, 60.0f, -22.0f}, engine::Vector3::down());
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(*scene, down, 120.0f))
            if (hit.gameObject() && hit.gameObject()->CompareTag("Dirt")) creature->transform()->SetPosition(hit.point);
        if (auto* walk = creature->GetComponent<Verdane::CreatureAnimation>()) walk->Walk();
    }
    // What the cases report of the tree they drew.
    void Describe(benchmark::State& state) const {
        state.counters["nodes"] = static_cast<double>(bench_trees::NodeCount(*garden.tree));
        state.counters["branches"] = garden.tree->BranchCount();
        if (auto* decorations = Verdane::DecorationManager::Instance())
            state.counters["decorations"] = static_cast<double>(decorations->Decorations().size());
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

// With VERDANE_BENCH_PICTURES set to a folder, each GL case leaves the frame it measured there as
// "<case>.png", so what a figure stands for can be looked at.
void KeepPicture(const char* name, engine::RenderDevice& device) {
    const char* dir = std::getenv("VERDANE_BENCH_PICTURES");
    if (!dir || !*dir) return;
    engine::Texture image;
    if (device.ReadPixels(nullptr, image)) engine::PngFile::Write(std::string(dir) + "/" + name + ".png", image);
}

// The measured time per frame against its limit: below 1 is within budget.
void Report(benchmark::State& state, double totalMs, double limitMs) {
    double perFrame = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["ratio_to_limit"] = perFrame / limitMs;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// CPU time of the whole process (the rasteriser's threads too), in milliseconds. On a busy machine
// wall time is what others leave us; with the process held to two cores, a frame can take no less
// wall time than half of this.
double ProcessCpuMs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

void UpdateAndSubmitHeadless(benchmark::State& state, TreeSize size, Dressing dressing = Dressing::None) {
    engine::HeadlessRenderDevice device;
    Garden g(device, size, engine::AntiAliasing::Automatic, dressing);
    double total = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.Frame(device);
        total += Ms(t0, std::chrono::steady_clock::now());
    }
    Report(state, total, kUpdateLimitMs);
    state.counters["draws"] = device.stats().drawCalls / static_cast<double>(device.stats().frames);
    g.Describe(state);
}

// Submission into GL without waiting for the rasteriser: what the game thread spends.
void UpdateAndSubmitGl(benchmark::State& state, TreeSize size, Dressing dressing = Dressing::None) {
    Gl gl;
    if (!gl.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Garden g(*gl.device, size, engine::AntiAliasing::Automatic, dressing);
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
    g.Describe(state);
}

// A whole frame until its pixels exist and are presented.
void FrameWallGl(benchmark::State& state, TreeSize size, const char* name,
                 engine::AntiAliasing aa = engine::AntiAliasing::Automatic, Dressing dressing = Dressing::None) {
    Gl gl;
    if (!gl.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Garden g(*gl.device, size, aa, dressing);
    gl.device->ResetStats(); // the counters below are of the measured frames only
    double total = 0.0;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.Frame(*gl.device);
        glFinish();
        gl.window.Swap();
        total += Ms(t0, std::chrono::steady_clock::now());
    }
    Report(state, total, kFrameLimitMs);
    state.counters["ratio_to_aim"] = state.counters["ms_per_frame"] / kFrameAimMs;
    const engine::RenderStats& stats = gl.device->stats();
    if (stats.frames) state.counters["shadow_draws"] = stats.shadowDraws / static_cast<double>(stats.frames);
    if (state.iterations()) state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuStart) / static_cast<double>(state.iterations());
    g.Describe(state);
    KeepPicture(name, *gl.device);
}

void BM_UpdateAndSubmit_Headless(benchmark::State& state) { UpdateAndSubmitHeadless(state, TreeSize::Full); }
BENCHMARK(BM_UpdateAndSubmit_Headless)->Unit(benchmark::kMillisecond);
void BM_UpdateAndSubmit_Gl(benchmark::State& state) { UpdateAndSubmitGl(state, TreeSize::Full); }
BENCHMARK(BM_UpdateAndSubmit_Gl)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FrameWall_Gl(benchmark::State& state) { FrameWallGl(state, TreeSize::Full, "BM_FrameWall_Gl"); }
// A longer run: single slow frames (a busy machine) should not decide the figure.
BENCHMARK(BM_FrameWall_Gl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The anti-aliasing a player may choose instead of the renderer's own (none on a software
// rasteriser, where these cost most).
void BM_FrameWall_Gl_EdgeFilter(benchmark::State& state) {
    FrameWallGl(state, TreeSize::Full, "BM_FrameWall_Gl_EdgeFilter", engine::AntiAliasing::EdgeFilter);
}
BENCHMARK(BM_FrameWall_Gl_EdgeFilter)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
void BM_FrameWall_Gl_Multisample(benchmark::State& state) {
    FrameWallGl(state, TreeSize::Full, "BM_FrameWall_Gl_Multisample", engine::AntiAliasing::Multisample);
}
BENCHMARK(BM_FrameWall_Gl_Multisample)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_UpdateAndSubmit_Headless_TwoDayTree(benchmark::State& state) { UpdateAndSubmitHeadless(state, TreeSize::TwoDays); }
BENCHMARK(BM_UpdateAndSubmit_Headless_TwoDayTree)->Unit(benchmark::kMillisecond);
void BM_UpdateAndSubmit_Gl_TwoDayTree(benchmark::State& state) { UpdateAndSubmitGl(state, TreeSize::TwoDays); }
BENCHMARK(BM_UpdateAndSubmit_Gl_TwoDayTree)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FrameWall_Gl_TwoDayTree(benchmark::State& state) { FrameWallGl(state, TreeSize::TwoDays, "BM_FrameWall_Gl_TwoDayTree"); }
BENCHMARK(BM_FrameWall_Gl_TwoDayTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The dressed garden, with the new effects and without them.
void BM_UpdateAndSubmit_Headless_Garden(benchmark::State& state) {
    UpdateAndSubmitHeadless(state, TreeSize::Full, Dressing::Effects);
}
BENCHMARK(BM_UpdateAndSubmit_Headless_Garden)->Unit(benchmark::kMillisecond);
void BM_UpdateAndSubmit_Gl_Garden(benchmark::State& state) { UpdateAndSubmitGl(state, TreeSize::Full, Dressing::Effects); }
BENCHMARK(BM_UpdateAndSubmit_Gl_Garden)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_UpdateAndSubmit_Gl_Garden_NoEffects(benchmark::State& state) {
    UpdateAndSubmitGl(state, TreeSize::Full, Dressing::NoEffects);
}
BENCHMARK(BM_UpdateAndSubmit_Gl_Garden_NoEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FrameWall_Gl_Garden(benchmark::State& state) {
    FrameWallGl(state, TreeSize::Full, "BM_FrameWall_Gl_Garden", engine::AntiAliasing::Automatic, Dressing::Effects);
}
BENCHMARK(BM_FrameWall_Gl_Garden)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
void BM_FrameWall_Gl_Garden_NoEffects(benchmark::State& state) {
    FrameWallGl(state, TreeSize::Full, "BM_FrameWall_Gl_Garden_NoEffects", engine::AntiAliasing::Automatic,
                Dressing::NoEffects);
}
BENCHMARK(BM_FrameWall_Gl_Garden_NoEffects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
