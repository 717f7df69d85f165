// The time-lapse as a command of the executable: a GL context of its own without a window on
// screen, and progress on standard output for whoever started it (the game shows it as a bar).
#include "TimeLapse.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ContentRoot.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformLog.h"

#ifdef VERDANE_HAVE_SDL
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace VerdaneApp {

int RunTimeLapseCommand(const std::string& dataDir, const std::string& contentDir, int slot) {
#ifdef VERDANE_HAVE_SDL
    std::string error;
    const std::optional<std::string> content = ContentRoot::Find(contentDir, error);
    if (!content) {
        std::fprintf(stderr, "verdane: %s\n", error.c_str());
        return 2;
    }
    // Drawn offscreen where the driver allows: nothing should flash up on the player's desktop.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.title = "Verdane time-lapse";
    ws.width = 320;
    ws.height = 200;
    ws.vsync = false;
    ws.msaa = false;
    if (!window.Open(ws)) {
        std::fprintf(stderr, "verdane: no GL context for the time-lapse: %s\n", window.error().c_str());
        return 1;
    }
    engine::PlatformLog::Get().SetStderrEnabled(false);
    auto device = std::make_unique<engine::GlRenderDevice>(window.gles());
    TimeLapseJob job;
    job.dataDir = engine::DataFolder::Resolve(dataDir.empty() ? std::nullopt : std::optional<std::string>(dataDir));
    job.contentDir = *content;
    job.slot = slot;
    TimeLapseResult r = RenderTimeLapse(job, *device, [](int done, int total) {
        std::printf("progress %d %d\n", done, total);
        std::fflush(stdout);
    });
    device.reset();
    if (!r.ok) {
        std::printf("error %s\n", r.error.c_str());
        std::fprintf(stderr, "verdane: time-lapse: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("gif %s\nsheet %s\n", r.gif.c_str(), r.sheet.c_str());
    return 0;
#else
    (void)dataDir;
    (void)contentDir;
    (void)slot;
    std::fprintf(stderr, "verdane: built without a GL backend; no time-lapse\n");
    return 1;
#endif
}

} // namespace VerdaneApp
