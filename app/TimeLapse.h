// The tree's life as a time-lapse: every snapshot of a slot's history, in order, built in a garden
// of its own and filmed by a camera that slowly circles the tree, into an animated GIF and a PNG
// contact sheet in the data folder. Callable from any program with a render device and no other
// garden in the process (the game runs it in a child process, a command-line tool can call it
// directly). The player's files are only read; the outputs are new files beside them.
#pragma once

#include <functional>
#include <string>

namespace engine {
class RenderDevice;
}

namespace VerdaneApp {

struct TimeLapseJob {
    std::string dataDir;      // the player's data folder
    std::string contentDir;   // the game's authored content (see ContentRoot)
    int slot = -1;            // -1: the last used slot
    int width = 480, height = 320;
    int supersample = 2;      // rendered larger and averaged down, for smooth edges
    int frameDelayMs = 90;
    int lastFrameDelayMs = 2000; // the grown tree stays a moment before the loop starts again
    float orbitDegrees = 120.0f; // the camera's turn over the whole time-lapse
    int minFrames = 40;       // a short history is shown with more frames per snapshot
    int sheetColumns = 6;
    int sheetTileWidth = 240;
};

struct TimeLapseResult {
    bool ok = false;
    std::string gif, sheet; // paths written
    int snapshots = 0, frames = 0;
    std::string error;
};

/// done of total frames drawn so far.
using TimeLapseProgress = std::function<void(int done, int total)>;

TimeLapseResult RenderTimeLapse(const TimeLapseJob& job, engine::RenderDevice& device, const TimeLapseProgress& progress = {});

/// The command-line face of it: --timelapse SLOT [--data-dir DIR] [--content-dir DIR] on an offscreen
/// context (contentDir empty: found as the game finds it). Prints "progress DONE TOTAL" lines while
/// it works, then "gif PATH" and "sheet PATH"; 0 when written.
int RunTimeLapseCommand(const std::string& dataDir, const std::string& contentDir, int slot);

} // namespace VerdaneApp
