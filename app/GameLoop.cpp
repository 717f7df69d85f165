#include "GameLoop.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <thread>
#include <vector>

#include "ContentRoot.h"
#include "DisplayBinding.h"
#include "OutreachServices.h"
#include "ResumeWatch.h"
#include "SceneAssembly.h"
#include "StartUpSequence.h"
#include "engine/audio/AudioService.h"
#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/DesktopShell.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderCapture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "ui/DisplayOptions.h"

#ifdef VERDANE_HAVE_SDL
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlClipboard.h"
#include "engine/backend/sdl/audio/SdlMixerAudioBackend.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace VerdaneApp {

namespace {

using Clock = std::chrono::steady_clock;

bool SaveScreenshot(engine::RenderDevice& device, const std::string& path) {
    engine::Texture image;
    if (!device.ReadPixels(nullptr, image) || !engine::PngFile::Write(path, image)) {
        std::fprintf(stderr, "verdane: could not write screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

// Everything one run owns, torn down in reverse order of making.
struct Session {
#ifdef VERDANE_HAVE_SDL
    // First made, last gone: the device's GL objects die while the context still exists.
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlEventPump> pump;
#endif
    // The platform the scene's services point at; they outlive the scene.
    std::unique_ptr<engine::DesktopFileSystem> files;
    engine::SystemClock clock;
    engine::DesktopAppInfo app;
    std::unique_ptr<engine::XdgDesktopShell> shell;
    engine::Resources resources;
    engine::InputState input;
    // Outlives the scene: its sources stop their voices while tearing down.
    std::unique_ptr<engine::AudioBackend> audio;
    std::unique_ptr<OutreachServices> outreach;
    std::string dataRoot;
    std::unique_ptr<engine::RenderDevice> device;
    std::unique_ptr<engine::Scene> scene;
    engine::SceneRenderer renderer;
    engine::InputScript script;
};

bool OpenDevice(const AppOptions& o, Session& s) {
    if (o.headless) {
        s.device = std::make_unique<engine::HeadlessRenderDevice>();
        s.scene->screen().width = o.width;
        s.scene->screen().height = o.height;
        return true;
    }
#ifdef VERDANE_HAVE_SDL
    s.window = std::make_unique<engine::SdlWindow>();
    engine::WindowSettings ws;
    ws.width = o.width;
    ws.height = o.height;
    ws.preferGles = o.gles;
    if (!s.window->Open(ws)) {
        std::fprintf(stderr, "verdane: %s\n", s.window->error().c_str());
        return false;
    }
    engine::PlatformLog::Get().Info("GL " + s.window->glDescription());
    s.app.SetGraphicsDevice(s.window->glRenderer(), s.window->graphicsMemoryMB());
    s.window->FillScreen(s.scene->screen());
    auto device = std::make_unique<engine::GlRenderDevice>(s.window->gles());
    // Shaders compiled once, linked from the driver's binaries on later starts.
    device->SetProgramCache(engine::DataFolder::Cache(o.dataDir.empty() ? std::nullopt : std::optional<std::string>(o.dataDir)) + "/shaders");
    s.device = std::move(device);
    s.pump = std::make_unique<engine::SdlEventPump>();
    return true;
#else
    std::fprintf(stderr, "verdane: built without a window backend; use --headless\n");
    return false;
#endif
}

// Saves and settings go to the data folder (--data-dir, or the user's); dates come from the
// wall clock. Temporaries that writes of a killed run left behind go first.
void InstallPlatform(const AppOptions& o, Session& s, std::time_t started) {
    std::optional<std::string> dir;
    if (!o.dataDir.empty()) dir = o.dataDir;
    const std::string root = engine::DataFolder::Resolve(dir);
    s.files = std::make_unique<engine::DesktopFileSystem>(root);
    // Made at once: records written before the first tree need it (the popup record, events).
    if (!s.files->CreateDirectory("")) engine::PlatformLog::Get().Warning("Could not create the data folder " + root);
    const int stale = s.files->RemoveStaleTemporaries("", started) + s.files->RemoveStaleTemporaries("Saves", started);
    if (stale > 0)
        engine::PlatformLog::Get().Info("Removed " + std::to_string(stale) + " temporary files of unfinished writes");
    engine::PlatformServices& platform = s.scene->Service<engine::PlatformServices>();
    platform.SetFiles(s.files.get());
    platform.SetClock(&s.clock);
    platform.SetApp(&s.app);
#ifdef VERDANE_HAVE_SDL
    s.shell = std::make_unique<engine::XdgDesktopShell>(engine::SdlSetClipboardText);
#else
    s.shell = std::make_unique<engine::XdgDesktopShell>();
#endif
    platform.SetShell(s.shell.get());
    // Captures draw and read back through the device the frames use.
    s.scene->Service<engine::RenderCapture>().SetDevice(s.device.get());
    s.dataRoot = root;
    engine::PlatformLog::Get().Info("Data folder " + root);
}

// The sound device, or the scene's own silent mixer when headless or when there is none.
void OpenAudio(const AppOptions& o, Session& s) {
#ifdef VERDANE_HAVE_SDL
    if (!o.headless) s.audio = engine::SdlMixerAudioBackend::OpenOrSilent();
#else
    (void)o;
#endif
    if (s.audio) s.scene->Service<engine::AudioService>().SetBackend(s.audio.get());
}

// A window the player is not using is kept alive at this rate; one nobody can see is not drawn,
// and the loop sleeps until an event (or this long) between looks at it.
constexpr int kUnfocusedFps = 3;
constexpr int kHiddenWaitMs = 500;

#ifdef VERDANE_HAVE_SDL
void LogActivityChange(const engine::WindowActivity& was, const engine::WindowActivity& now) {
    engine::PlatformLog& log = engine::PlatformLog::Get();
    if (was.visible != now.visible)
        log.Info(now.visible ? "Window back in view" : "Window out of view: nothing is drawn until it is back");
    if (was.focused != now.focused)
        log.Info(now.focused ? "Window focused" : "Window unfocused: " + std::to_string(kUnfocusedFps) + " frames a second");
}
#endif

// Reads the window's events; false when the player closed it.
bool PumpEvents(Session& s) {
#ifdef VERDANE_HAVE_SDL
    if (!s.pump) return true;
    const engine::WindowActivity before = s.pump->activity();
    engine::PumpResult r = s.pump->Pump(s.input, s.window.get());
    LogActivityChange(before, s.pump->activity());
    if (r.fullscreenToggled) SyncWindowMode(*s.scene, *s.window);
    if (r.resized) s.window->FillScreen(s.scene->screen());
    if (r.contextLost) s.device->ContextLost();
    return !r.quit;
#else
    (void)s;
    return true;
#endif
}

void Present(Session& s) {
#ifdef VERDANE_HAVE_SDL
    if (s.window) s.window->Swap();
#else
    (void)s;
#endif
}

bool Focused(const Session& s) {
#ifdef VERDANE_HAVE_SDL
    return !s.pump || s.pump->activity().focused;
#else
    (void)s;
    return true;
#endif
}

bool Visible(const Session& s) {
#ifdef VERDANE_HAVE_SDL
    return !s.pump || s.pump->activity().visible;
#else
    (void)s;
    return true;
#endif
}

void WaitWhileHidden(Session& s) {
#ifdef VERDANE_HAVE_SDL
    if (s.pump) s.pump->WaitForEvent(kHiddenWaitMs);
#else
    (void)s;
#endif
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Sleeps the rest of the frame at the target rate (a low one when unfocused); vsync may already
// have waited part of it.
void Pace(const engine::Scene& scene, Clock::time_point frameStart, bool focused) {
    int fps = focused ? scene.time().targetFrameRate : kUnfocusedFps;
    if (fps <= 0) return;
    auto budget = std::chrono::duration<double>(1.0 / fps);
    auto end = frameStart + std::chrono::duration_cast<Clock::duration>(budget);
    if (Clock::now() < end) std::this_thread::sleep_until(end);
}

// One frame of the loading screen; false when the player closed the window meanwhile.
bool ShowLoadingFrame(Session& s, StartUpSequence& startUp, float dt) {
    s.input.NewFrame();
    if (!PumpEvents(s)) return false;
    startUp.Step(dt);
    s.renderer.Render(*s.scene, *s.device);
    Present(s);
    return true;
}

// Loading frames until the garden is assembled, at a steady rate so the sprout grows smoothly.
bool RunLoadingScreen(Session& s, StartUpSequence& startUp) {
    constexpr double kLoadingFps = 30.0;
    Clock::time_point last = Clock::now();
    while (!startUp.Assembled()) {
        Clock::time_point start = Clock::now();
        if (!ShowLoadingFrame(s, startUp, std::chrono::duration<float>(start - last).count())) return false;
        last = start;
        const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kLoadingFps));
        if (!startUp.Assembled() && Clock::now() < end) std::this_thread::sleep_until(end);
    }
    return true;
}

// Closing the window or reaching the frame limit keeps the tree on screen, as the back key does
// (its save was written in its own frame). Growth still waiting is dated back in the document, so
// saving before a playback loses nothing.
void SaveOpenTree() {
    Verdane::SaveLoadTree* saver = Verdane::SaveLoadTree::Instance();
    const Verdane::SaveSlots* slots = Verdane::SaveSlots::Instance();
    const Verdane::ExternalFiles* settings = Verdane::ExternalFiles::Instance();
    if (!saver || !slots || !settings || !slots->IsValidIndex(settings->iLastSaveSlot)) return;
    saver->Save(slots->l_oSaveSlots[static_cast<size_t>(settings->iLastSaveSlot)].GetPersistantFilePath());
}

} // namespace

int RunGame(const AppOptions& o) {
    const std::time_t started = std::time(nullptr);
    const Clock::time_point launched = Clock::now();
    std::string error;
    const std::optional<std::string> content = ContentRoot::Find(o.contentDir, error);
    if (!content) {
        std::fprintf(stderr, "verdane: %s\n", error.c_str());
        return 2;
    }
    Session s;
    if (!o.script.empty() && !s.script.Load(o.script)) {
        std::fprintf(stderr, "verdane: script %s: %s\n", o.script.c_str(), s.script.error().c_str());
        return 2;
    }
    s.scene = std::make_unique<engine::Scene>(&s.resources, &s.input, o.hasSeed ? o.seed : 0x5eed);
    if (!OpenDevice(o, s)) return 1;
    InstallPlatform(o, s, started);
    engine::PlatformLog::Get().Info("Content folder " + *content);
    s.outreach = InstallOutreachServices(*s.scene, *content, s.dataRoot, o.headless, !o.headless);
    GardenOptions garden;
    garden.species = o.species;
    garden.unpaced = o.fixedDt > 0.0f;
    garden.sounds.musicInBackground = true;
    garden.sounds.cacheFolder = engine::DataFolder::Cache(o.dataDir.empty() ? std::nullopt : std::optional<std::string>(o.dataDir));
    garden.trailer = o.trailer;
    bool quit = false;
    garden.quit = [&quit] { quit = true; };
    // The loading screen is the first frame; the garden is made behind it.
    StartUpSequence startUp(*s.scene, *content, engine::PlatformKind::DesktopLinux, garden);
    if (!ShowLoadingFrame(s, startUp, 0.0f)) return 0;
    const auto ms = [launched] { return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count()); };
    engine::PlatformLog::Get().Info("Loading screen shown " + ms() + " ms after launch");
    OpenAudio(o, s);
    if (!RunLoadingScreen(s, startUp)) return 0;
    engine::PlatformLog::Get().Info("Garden made " + ms() + " ms after launch");
#ifdef VERDANE_HAVE_SDL
    if (s.window) BindDisplay(*s.scene, *s.window);
    if (!o.antiAliasing.empty()) {
        Verdane::DisplayValues display = Verdane::DisplayOptions::Of(*s.scene).Values();
        Verdane::AntiAliasingFromName(o.antiAliasing, display.eAntiAliasing);
        s.scene->Service<engine::RenderWorld>().settings.antiAliasing = display.eAntiAliasing;
    }
#endif
    // Runs of a set number of frames (tests, pictures to compare) hold the tree still unless asked.
    if (o.wind == "off" || (o.wind.empty() && o.frames > 0)) s.scene->Service<engine::RenderWorld>().settings.windStrength = 0.0f;

    bool ok = true;
    Clock::time_point last = Clock::now();
    ResumeWatch resume;
    int frame = 1;
    while (o.frames <= 0 || frame <= o.frames) {
        Clock::time_point start = Clock::now();
        s.input.NewFrame();
        if (!PumpEvents(s) || quit) break;
        if (!Visible(s)) {
            // Neither stepped nor drawn: the time away is handed over on the first frame back.
            WaitWhileHidden(s);
            continue;
        }
        std::vector<std::string> shots;
        s.script.Apply(frame, s.input, shots);
        float dt = o.fixedDt > 0.0f ? o.fixedDt : std::chrono::duration<float>(start - last).count();
        last = start;
        s.scene->BeginFrame(dt);
        if (o.fixedDt <= 0.0f) resume.Frame(*s.scene, WallSeconds(), dt);
        s.scene->Service<engine::AudioService>().Backend().Update(s.scene->time().unscaledDeltaTime);
        s.renderer.Render(*s.scene, *s.device);
        for (const std::string& path : shots) ok = SaveScreenshot(*s.device, path) && ok;
        if (frame == o.frames && !o.screenshot.empty()) ok = SaveScreenshot(*s.device, o.screenshot) && ok;
        s.scene->EndFrame();
        Present(s);
        // A fixed frame time replays as fast as it can: tests and captures should not wait.
        if (o.fixedDt <= 0.0f) Pace(*s.scene, start, Focused(s));
        ++frame;
    }
    if (!quit) SaveOpenTree();
    s.scene.reset(); // components tear down while the device still exists
    return ok ? 0 : 3;
}

} // namespace VerdaneApp
