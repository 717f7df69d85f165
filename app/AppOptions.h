// The desktop build's few command-line flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VerdaneApp {

struct AppOptions {
    std::string dataDir;        // empty: the platform's data folder
    std::string contentDir;     // empty: found beside the executable (see ContentRoot)
    int frames = 0;             // 0: until the window closes
    float fixedDt = 0.0f;       // > 0: this frame time instead of the clock (no pacing)
    uint64_t seed = 0;
    bool hasSeed = false;
    std::string screenshot;     // PNG of the last frame
    int width = 1280, height = 720;
    std::string script;
    std::string species;        // tree species of a new tree (debug and captures)
    bool headless = false;
    bool gles = false;          // ask for a GLES 3.0 context first (the phone renderer)
    std::string antiAliasing;   // auto, off, edge or msaa for this run; empty: the display options'
    bool trailer = false;       // the developer's trailer mode, for filming
    std::string wind;           // on or off; empty: on, but off in runs of a set number of frames
    bool help = false;
    bool timeLapse = false;     // render a slot's time-lapse and exit
    int timeLapseSlot = -1;     // -1: the last used slot
};

// Parses argv; on a bad flag returns nullopt and fills error.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
const char* UsageText();

} // namespace VerdaneApp
