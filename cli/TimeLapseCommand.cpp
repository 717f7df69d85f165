// timelapse SLOT: the tree's life in a slot, filmed by the game's own time-lapse into the data
// folder (new files beside the player's; nothing of theirs is written).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/TimeLapse.h"
#include "cli/CliCommands.h"
#include "cli/TreeFile.h"
#include "engine/platform/DataFolder.h"

#ifdef VERDANE_HAVE_SDL
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace VerdaneCli {

// Checks the whole request before any window is opened: slot first, then data folder, then size,
// each with its own exit code. The render runs on a hidden window, and its result decides the
// rest: r.ok false gives kDamaged, otherwise the counts and the two output paths go to stdout.
int RunTimeLapse(const CliArgs& a_args, const std::string& a_sContentDir) {
    // "last" rather than -1: a leading dash reads as an option on a command line.
    const std::optional<double> slot = a_args.positional[0] == "last" ? std::optional<double>(-1.0) : ParseNumber(a_args.positional[0]);
    // The floor comparison turns away fractions such as 2.5, so the cast to int below loses
    // nothing. -1 has to pass here because it is what "last" became above.
    if (!slot || *slot < -1 || *slot != std::floor(*slot)) {
        PrintError("timelapse takes a slot number (0 for the first) or \"last\" (the last used), not \"" + a_args.positional[0] + "\"");
        return kUsage;
    }
    VerdaneApp::TimeLapseJob job;
    job.slot = static_cast<int>(*slot);
    job.contentDir = a_sContentDir;
    const std::string given = a_args.Value("--data-dir");
    // An absent or empty --data-dir becomes nullopt, which leaves the choice of folder to Resolve.
    job.dataDir = engine::DataFolder::Resolve(given.empty() ? std::nullopt : std::optional<std::string>(given));
    std::error_code ec;
    if (!std::filesystem::is_directory(job.dataDir, ec)) {
        PrintError(job.dataDir + ": no data folder there");
        return kUnreadable;
    }
    // ParseSize fills job.width and job.height directly; without --size the job keeps its own
    // defaults.
    if (a_args.Has("--size") && !ParseSize(a_args.Value("--size"), job.width, job.height)) {
        PrintError("--size takes WIDTHxHEIGHT, each 16 to 8192, not \"" + a_args.Value("--size") + "\"");
        return kUsage;
    }
#ifdef VERDANE_HAVE_SDL
    // Must come before window.Open, when SDL picks its driver. The final 0 keeps a value the user
    // already has in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.width = 320;
    ws.height = 200;
    ws.vsync = false;
    ws.msaa = false;
    if (!window.Open(ws)) {
        PrintError("no offscreen renderer: " + window.error());
        return kNotWritten;
    }
    VerdaneApp::TimeLapseResult r;
    {
        // The inner scope destroys the device while its window is still open, and before the
        // result is reported.
        engine::GlRenderDevice device(window.gles());
        r = VerdaneApp::RenderTimeLapse(job, device, [](int a_iDone, int a_iTotal) {
            // The carriage return redraws one progress line. It goes to stderr, so stdout carries
            // just the summary.
            std::fprintf(stderr, "\rfilming %d of %d frames", a_iDone, a_iTotal);
            if (a_iDone == a_iTotal) std::fputc('\n', stderr);
        });
    }
    if (!r.ok) {
        PrintError("time-lapse of slot " + a_args.positional[0] + ": " + r.error);
        return kDamaged;
    }
    std::printf("%d snapshots in %d frames\ngif    %s\nsheet  %s\n", r.snapshots, r.frames, r.gif.c_str(), r.sheet.c_str());
    return kOk;
#else
    PrintError("this build has no renderer");
    return kNotWritten;
#endif
}

} // namespace VerdaneCli
