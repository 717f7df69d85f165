// A paced soak of the garden in a window (offscreen here): the full-size tree grown by the game's
// own code, 30 frames a second of real time, and every minute a cut across the trunk drawn as the
// prune tool draws it, taken back three seconds later. It prints the resident memory as it goes and
// its peak, which must stay under the aim and flat. Not a Google Benchmark: it runs for as long as
// asked (an hour for the figure in the notes).
// The music is kept in a cache folder as the game keeps it (made on the first run, streamed from its
// files on later ones).
// --save-tree FILE writes the grown tree's document there, for runs of the game itself with it.
//   SDL_VIDEODRIVER=offscreen build/bench/bench_render_soak --minutes 60 [--young] [--cache DIR]
//                                                         [--save-tree FILE]
#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "BenchTrees.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

// The soak builds the very scene the game assembles.
#include "app/SceneAssembly.h"
#include "engine/ui/Button.h"

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMegabytes() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_maxrss) / 1024.0;
}

// A line across the trunk two thirds of the way up, through the real cut of the prune tool.
int CutAcrossTheTrunk(Verdane::TreeManager& tree, engine::Camera& camera) {
    const std::vector<Verdane::Branch*> branches = tree.Branches();
    if (branches.empty() || branches.front()->NodeCount() < 20) return 0;
    Verdane::Branch& trunk = *branches.front();
    const engine::Vector3 at = camera.WorldToScreenPoint(trunk.nNodes[static_cast<size_t>(trunk.NodeCount() * 2 / 3)]->vPosition);
    tree.DeleteLineOrigin = {at.x - 40.0f, at.y - 2.0f, 0.0f};
    tree.DeleteLineEnd = {at.x + 40.0f, at.y + 2.0f, 0.0f};
    tree.HandleDelete();
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    double minutes = 1.0;
    bool grown = true;
    std::string saveTree;
    std::string cache = (std::filesystem::temp_directory_path() / "verdane-soak-cache").string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--minutes" && i + 1 < argc) minutes = std::atof(argv[++i]);
        else if (a == "--young") grown = false;
        else if (a == "--cache" && i + 1 < argc) cache = argv[++i];
        else if (a == "--save-tree" && i + 1 < argc) saveTree = argv[++i];
    }
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.vsync = false;
    if (!window.Open(ws)) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    auto device = std::make_unique<engine::GlRenderDevice>(window.gles());
    engine::Resources resources;
    engine::InputState input;
    auto scene = std::make_unique<engine::Scene>(&resources, &input, 1234);
    window.FillScreen(scene->screen());
    VerdaneApp::GardenOptions options;
    options.sounds.musicInBackground = true; // as the game makes its music
    options.sounds.cacheFolder = cache;
    VerdaneApp::GardenScene garden = VerdaneApp::AssembleGarden(*scene, std::string(VERDANE_CONTENT_DIR),
                                                                engine::PlatformKind::DesktopLinux, options);
    engine::SceneRenderer renderer;
    const auto frame = [&] {
        input.NewFrame();
        scene->BeginFrame(1.0f / 30.0f);
        renderer.Render(*scene, *device);
        scene->EndFrame();
        window.Swap();
    };
    for (int f = 1; f <= 130; ++f) {
        if (f == 2 && garden.hud.hud.fastGrowthButton) garden.hud.hud.fastGrowthButton->Press();
        frame();
    }
    if (grown) bench_trees::GrowUntilStill(*scene, *garden.tree);
    if (!saveTree.empty()) {
        // The scene's files are in memory here: the save goes there first.
        engine::IFileSystem& files = scene->Service<engine::PlatformServices>().files();
        garden.saver->Save("Saves/soak.xml");
        const auto bytes = files.ReadAllBytes("Saves/soak.xml");
        std::ofstream out(saveTree, std::ios::binary);
        if (bytes) out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        std::printf("tree document: %zu bytes to %s\n", bytes ? bytes->size() : 0, saveTree.c_str());
    }
    std::printf("tree: %zu nodes, %d branches; resident %.1f MB\n", bench_trees::NodeCount(*garden.tree),
                garden.tree->BranchCount(), ResidentMegabytes());

    const auto begin = Clock::now();
    const auto end = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minutes * 60.0));
    auto next = begin;
    double lastReport = -1.0, undoAt = -1.0, nextCut = 30.0;
    int cuts = 0, undos = 0;
    for (long n = 0; Clock::now() < end; ++n) {
        const double t = std::chrono::duration<double>(Clock::now() - begin).count();
        if (t >= nextCut) {
            cuts += CutAcrossTheTrunk(*garden.tree, *garden.rig.camera);
            undoAt = t + 3.0;
            nextCut += 60.0;
        }
        if (undoAt >= 0.0 && t >= undoAt) {
            if (!garden.saver->l_oUndoSteps.empty()) ++undos;
            garden.saver->Undo();
            garden.tree->UpdateAllTubes();
            undoAt = -1.0;
        }
        frame();
        if (t - lastReport >= 10.0) {
            std::printf("t %6.0f s  resident %6.1f MB  peak %6.1f MB  cuts %d  undos %d  undo steps %zu\n", t,
                        ResidentMegabytes(), PeakMegabytes(), cuts, undos, garden.saver->l_oUndoSteps.size());
            std::fflush(stdout);
            lastReport = t;
        }
        next += std::chrono::microseconds(33333);
        std::this_thread::sleep_until(next);
    }
    std::printf("done: %d cuts, %d undos; resident %.1f MB, peak %.1f MB\n", cuts, undos, ResidentMegabytes(),
                PeakMegabytes());
    scene.reset();
    return 0;
}
