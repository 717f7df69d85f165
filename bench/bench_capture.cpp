// Capture costs. BM_GifEncodeFrame: NeuQuant palette, colour mapping and LZW of one 480x320 frame of
// the grown garden as the GIF camera renders it, on the worker's one core; limit 15 ms, so the
// worker keeps up with 30 fps recording on 2 cores. BM_FrameCostWhileRecordingGif: what recording
// adds to the frame thread of a 30 fps garden frame (the GIF camera drawn every other frame, its
// pixels read back through a buffer, queued to the worker); limit 1 ms over the same frames
// without recording.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "capture/GifRecorder.h"
#include "engine/gif/GifEncoder.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderCapture.h"
#include "engine/input/InputState.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "app/SceneAssembly.h"
#include "engine/ui/Button.h"

namespace {

constexpr double kEncodeLimitMs = 15.0;
constexpr double kRecordingLimitMs = 1.0;
constexpr float kDt = 1.0f / 30.0f;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Gl {
    engine::SdlWindow window;
    std::unique_ptr<engine::GlRenderDevice> device;
    bool ok = false;
    Gl() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings ws;
        ws.vsync = false;
        ok = window.Open(ws);
        if (ok) device = std::make_unique<engine::GlRenderDevice>(window.gles());
    }
};

// The garden after its first two days of growth, as the player first sees it.
struct Garden {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    engine::SceneRenderer renderer;
    VerdaneApp::GardenScene garden;

    explicit Garden(engine::RenderDevice& device, engine::IFileSystem* files = nullptr) {
        scene = std::make_unique<engine::Scene>(&resources, &input, 1234);
        scene->screen().width = 1280;
        scene->screen().height = 720;
        if (files) scene->Service<engine::PlatformServices>().SetFiles(files);
        scene->Service<engine::RenderCapture>().SetDevice(&device);
        garden = VerdaneApp::AssembleGarden(*scene, std::string(VERDANE_CONTENT_DIR), engine::PlatformKind::DesktopLinux);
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
    // The main camera's view at the GIF's size, read back as the recorder reads it.
    engine::GifImage GifFrame(engine::RenderDevice& device) {
        engine::RenderTarget target(480, 320);
        engine::Camera* cam = scene->mainCamera();
        engine::RenderTarget* previous = cam->targetTexture;
        cam->targetTexture = &target;
        renderer.RenderCamera(*scene, *cam, device);
        cam->targetTexture = previous;
        engine::Texture pixels;
        engine::GifImage image;
        if (!device.ReadPixels(&target, pixels)) return image;
        device.ReleaseTarget(&target);
        image.width = pixels.width();
        image.height = pixels.height();
        image.rgba = pixels.pixels();
        return image;
    }
};

void BM_GifEncodeFrame(benchmark::State& state) {
    Gl gl;
    if (!gl.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Garden g(*gl.device);
    const engine::GifImage frame = g.GifFrame(*gl.device);
    if (frame.rgba.empty()) {
        state.SkipWithError("no pixels read back");
        return;
    }
    std::set<uint32_t> colours;
    for (size_t i = 0; i < frame.rgba.size(); i += 4)
        colours.insert(frame.rgba[i] | (frame.rgba[i + 1] << 8) | (frame.rgba[i + 2] << 16));

    engine::GifEncoder encoder;
    const std::string path = "/tmp/verdane_bench_gif_encode.gif";
    encoder.Open(path);
    double total = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        encoder.AddFrame(frame);
        total += Ms(t0, std::chrono::steady_clock::now());
    }
    const int frames = encoder.frameCount();
    const std::string written = encoder.Finish();
    long long bytes = 0;
    if (FILE* f = std::fopen(written.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes = std::ftell(f);
        std::fclose(f);
        std::remove(written.c_str());
    }
    const double perFrame = frames ? total / frames : 0.0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["ratio_to_limit"] = perFrame / kEncodeLimitMs;
    state.counters["width"] = frame.width;
    state.counters["height"] = frame.height;
    state.counters["source_colours"] = static_cast<double>(colours.size());
    state.counters["kB_per_frame"] = frames ? bytes / 1024.0 / frames : 0.0;
}
BENCHMARK(BM_GifEncodeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Frames of 1/30 s in pairs (the recorder takes every other one), timed on this thread's clock and
// the wall clock; the GIF's own worker runs on another thread and is not counted here.
void BM_FrameCostWhileRecordingGif(benchmark::State& state) {
    Gl gl;
    if (!gl.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string dir = "/tmp/verdane_bench_capture";
    std::filesystem::create_directories(dir);
    engine::DesktopFileSystem files(dir);
    Garden g(*gl.device, &files);
    TarnwickCore::GifRecorder* recorder = g.garden.capture.recorder;
    constexpr int kFrames = 60;
    double baseCpu = 0, baseWall = 0, recCpu = 0, recWall = 0;
    long long pairs = 0;
    int taken = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) recorder->StartRecording();
            const double c0 = ThreadMs();
            auto w0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f) g.Frame(*gl.device);
            const double cpu = ThreadMs() - c0, wall = Ms(w0, std::chrono::steady_clock::now());
            (pass == 0 ? baseCpu : recCpu) += cpu;
            (pass == 0 ? baseWall : recWall) += wall;
            if (pass == 1) {
                taken += recorder->FramesTaken();
                state.PauseTiming();
                recorder->StopRecording();
                recorder->FinishWriting();
                state.ResumeTiming();
            }
        }
        ++pairs;
    }
    const double frames = static_cast<double>(pairs) * kFrames;
    const double extraCpu = (recCpu - baseCpu) / frames, extraWall = (recWall - baseWall) / frames;
    state.counters["frame_ms_cpu"] = baseCpu / frames;
    state.counters["recording_frame_ms_cpu"] = recCpu / frames;
    state.counters["extra_ms_cpu"] = extraCpu;
    state.counters["extra_ms_wall"] = extraWall;
    state.counters["ratio_to_limit"] = extraCpu / kRecordingLimitMs;
    state.counters["gif_frames_per_frame"] = taken / frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameCostWhileRecordingGif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
