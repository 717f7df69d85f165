/*
 * Turns the command line into an AppOptions in one pass from left to right. Switches without a
 * value are dealt with first; any other flag takes the argument after it, which is stored and,
 * where needed, checked on the spot. The first problem ends the parse with a message in error and
 * no options, so the caller gets no half-filled set. A flag given twice keeps its last value.
 */
#include "AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace VerdaneApp {

namespace {

// Accepts the text when the whole of it is one number in T's range. from_chars skips no blanks and
// takes no leading plus, and the end test refuses leftovers, so "12" passes while "12a", " 12" and
// an empty string fail. A minus sign fails for an unsigned T such as the seed's.
template <class T>
bool Number(const char* s, T& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while a second x stays in the height's
// text and makes it fail.
bool WindowSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    std::string a = s.substr(0, x), b = s.substr(x + 1);
    return Number(a.c_str(), w) && Number(b.c_str(), h) && w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

} // namespace

// Kept in step by hand with the flags in ParseOptions and the defaults in AppOptions, such as
// 1280x720.
const char* UsageText() {
    return "usage: verdane [flags]\n"
           "  --data-dir DIR      folder for saves and settings (default: the user's data folder)\n"
           "  --content-dir DIR   the game's content (default: beside the executable, or installed)\n"
           "  --frames N          quit after N frames\n"
           "  --dt SECONDS        fixed frame time instead of the clock; frames run unpaced\n"
           "  --seed N            seed of the scene's random source\n"
           "  --screenshot PATH   write the last frame as PNG\n"
           "  --window WxH        window size (default 1280x720)\n"
           "  --script FILE       replay an input script (\"FRAME EVENT ARGS\" lines)\n"
           "  --species ID        species of the new tree (an identifier in content/species)\n"
           "  --headless          no window: draw nothing (tests, servers)\n"
           "  --timelapse SLOT    write the time-lapse of a slot's tree (-1: the last used) and exit\n"
           "  --gles              render through OpenGL ES 3.0 as phones do, if the driver offers it\n"
           "  --aa MODE           anti-aliasing for this run: auto, off, edge (filter) or msaa\n"
           "  --trailer           trailer mode, for filming (developers): the tree grows only in bursts\n"
           "                      P turntable on/off, Space a burst of fast growth, 1-8 turn the\n"
           "                      turntable to a stored angle (Shift+1-8 store the current one), Tab\n"
           "                      select the next branch, F4 lock the tree's saves (frozen for filming)\n"
           "  --wind on|off       the tree swaying (default on; off with --frames, so pictures compare)\n"
           "  --help              this text\n"
           "keys: Escape opens the menu in play and steps back elsewhere, F11 full screen, F12 screenshot,\n"
           "      F10 record a GIF (of the catch-up while growth waits; again to stop),\n"
           "      F5 time-lapse of the tree's life (also in the menu), F9 GIF of two days' growth (debug),\n"
           "      G lets a week pass (debug); every key can be changed in the options\n";
}

std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Moves i past the value it returns, so the loop goes on at the next flag. The value may
        // itself begin with dashes: "--frames --headless" tries to read "--headless" as a count
        // and fails.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        // Parsing goes on after help, so a later bad argument still gives an error.
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            continue;
        }
        if (flag == "--headless" || flag == "--gles" || flag == "--trailer") {
            (flag == "--gles" ? o.gles : flag == "--trailer" ? o.trailer : o.headless) = true;
            continue;
        }
        const char* v = value();
        if (!v) {
            error = flag.rfind("--", 0) == 0 ? "missing value for " + flag : "unknown argument " + flag;
            return std::nullopt;
        }
        bool ok = true;
        // Plain text values leave ok true. The chained assignments store and judge at once: a seed
        // that parses sets hasSeed and ok together, and for --timelapse the slot test is part of
        // the same value, so -1 passes and -2 fails.
        if (flag == "--data-dir") o.dataDir = v;
        else if (flag == "--content-dir") o.contentDir = v;
        else if (flag == "--frames") ok = Number(v, o.frames) && o.frames > 0;
        else if (flag == "--dt") ok = Number(v, o.fixedDt) && std::isfinite(o.fixedDt) && o.fixedDt > 0.0f && o.fixedDt <= 10.0f;
        else if (flag == "--seed") ok = o.hasSeed = Number(v, o.seed);
        else if (flag == "--screenshot") o.screenshot = v;
        else if (flag == "--window") ok = WindowSize(v, o.width, o.height);
        else if (flag == "--script") o.script = v;
        else if (flag == "--species") o.species = v;
        else if (flag == "--wind") ok = (o.wind = v) == "on" || o.wind == "off";
        else if (flag == "--aa") ok = (o.antiAliasing = v) == "auto" || o.antiAliasing == "off" || o.antiAliasing == "edge" || o.antiAliasing == "msaa";
        else if (flag == "--timelapse") ok = o.timeLapse = Number(v, o.timeLapseSlot) && o.timeLapseSlot >= -1;
        else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + flag + ": " + v;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace VerdaneApp
