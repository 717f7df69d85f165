/*
 * Runs the info, grow and render commands and holds the option table, the usage text and the error
 * line. Info reads a save and reports on it directly; grow and render hand the save's bytes to a
 * CliGarden, whose clock is set to the save date so that no time away counts except what the
 * command adds. Grow and render check their options before the save is read, while info reads the
 * save first. Each command returns an exit code, and a failed step prints its error and ends the
 * command there.
 */
#include "cli/CliCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cli/CliGarden.h"
#include "cli/TreeFile.h"
#include "care/WaterManager.h"
#include "engine/platform/Clock.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/serial/DateFormat.h"
#include "input/CameraController.h"
#include "simulation/TimeManager.h"

#ifdef VERDANE_HAVE_SDL
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace VerdaneCli {

namespace {

// Serves both ways: dates are printed with it, and the value of --now has to parse with it.
constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
// The longest time away between two starts when grow waters daily.
constexpr double kDaySeconds = 86400.0;
// The longest growth one run may ask for: ten years.
constexpr double kMaxHours = 24.0 * 3650.0;
// Frames the view settles for before a picture: the camera eases to the framing of the tree.
constexpr int kRenderSettleFrames = 45;
// The file name the tree takes in the tool's data folder (the document does not record its own).
constexpr const char* kTreeFileName = "Tree.xml";

// Pads the label to twelve columns so the values line up. An empty label indents a line that
// continues the one above it.
void Line(const std::string& a_sLabel, const std::string& a_sValue) {
    std::printf("%-12s %s\n", a_sLabel.c_str(), a_sValue.c_str());
}

// Both dates of a document are optional, so a missing one is reported in words and does not stop
// the report.
std::string DateText(const std::optional<engine::DateTime>& a_dt) {
    return a_dt ? engine::FormatDate(*a_dt, kDateTimeFormat) : std::string("not recorded");
}

// A species name wins over the colour index, which is used just when no name is recorded. With
// neither, the text says the default applies.
std::string SpeciesText(const Verdane::TreeDocument& a_doc) {
    if (a_doc.sTreeType) return *a_doc.sTreeType;
    if (a_doc.iTreeColIndex) return "legacy colour " + std::to_string(*a_doc.iTreeColIndex);
    return "the default species";
}

// "--now" for a report as of another moment (tests, or a look ahead); the local clock otherwise.
std::optional<engine::DateTime> ReportTime(const CliArgs& a_args) {
    // Without --now this gives a time at once. With it, a value that does not parse gives an empty
    // result, which the caller has to turn into a usage error.
    if (!a_args.Has("--now")) return engine::NowLocal();
    return engine::ParseDate(a_args.Value("--now"), kDateTimeFormat);
}

// Prints the reason itself when the read fails. The callers then return a_iExit, which
// ReadTreeFile was given to fill, and need no message of their own.
std::optional<TreeFile> ReadInput(const std::string& a_sPath, int& a_iExit) {
    std::string error;
    std::optional<TreeFile> tree = ReadTreeFile(a_sPath, error, a_iExit);
    if (!tree) PrintError(error);
    return tree;
}

// Collects the options that grow and render share. When a_bOk comes back false the error is
// already printed, and the caller should return kUsage without using the setup. The size is left
// at its default, since render alone can change it.
GardenSetup SetupFor(const CliArgs& a_args, const std::string& a_sContentDir, bool& a_bOk) {
    GardenSetup setup;
    setup.contentDir = a_sContentDir;
    a_bOk = true;
    if (a_args.Has("--seed")) {
        const std::optional<double> seed = ParseNumber(a_args.Value("--seed"));
        // Comparing with the floor turns away fractions: 12.5 has the floor 12 and is refused,
        // while 12 passes. Without --seed the default in GardenSetup stands.
        a_bOk = seed && *seed >= 0 && *seed == std::floor(*seed);
        if (!a_bOk) PrintError("--seed takes a whole number, not \"" + a_args.Value("--seed") + "\"");
        else setup.seed = static_cast<uint64_t>(*seed);
    }
    return setup;
}

// One start of the game after a_fSeconds away: the growth is played back as the player's click on
// the catch-up button plays it, and the soil is watered when asked.
bool StartAfter(CliGarden& a_garden, double a_fSeconds, bool a_bWater) {
    // Close comes before the clock moves, so the tree is saved at the moment the previous start
    // ended and the time away falls between that save and the next Open. On the first call no
    // garden is open and Close does nothing.
    a_garden.Close(); // the game quit (saving) before the time away
    // The clock moves in whole seconds, so a fraction is rounded: half an hour is 1800 seconds,
    // and 0.36 seconds is none.
    a_garden.Clock().AdvanceSeconds(static_cast<int64_t>(std::llround(a_fSeconds)));
    a_garden.Open();
    // Fails when the garden has no clock or when the playback runs past its frame limit. A start
    // with no growth waiting counts as success.
    if (!a_garden.PlayBackGrowth()) return false;
    // Watering follows the playback, so the full level belongs to the end of this start and is
    // what the next save finds. A garden without a water manager is left as it is.
    if (a_bWater)
        if (Verdane::WaterManager* water = a_garden.Garden().waterManager) water->SetWaterLevel(1.0f);
    return true;
}

} // namespace

void PrintError(const std::string& a_sText) { std::fprintf(stderr, "verdane-cli: %s\n", a_sText.c_str()); }

// Each row gives a command's name, its number of positional arguments, the options that take a
// value and the bare flags. The commands read positional[0] without checking, so they depend on
// the count of one given here. A new option belongs in this table and in UsageText.
std::vector<CommandSpec> CommandSpecs() {
    return {
        {"info", 1, {"--now"}, {}},
        {"grow", 1, {"--hours", "-o", "--seed", "--content-dir"}, {"--water-daily"}},
        {"render", 1, {"-o", "--size", "--yaw", "--seed", "--content-dir"}, {}},
        {"check", 1, {"--now", "--content-dir"}, {}},
        {"timelapse", 1, {"--data-dir", "--size", "--content-dir"}, {}},
    };
}

const char* UsageText() {
    return "usage: verdane-cli COMMAND ...\n"
           "  info SAVE.xml [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           "      species, age, name, branches and nodes, water, weeds, decorations, the save's date\n"
           "      and the growth a start would offer\n"
           "  grow SAVE.xml --hours N [--water-daily] -o OUT.xml [--seed S]\n"
           "      the game's own growth of N hours away (one start a day with --water-daily, the\n"
           "      soil watered at each); the same seed gives the same document\n"
           "  render SAVE.xml -o TREE.png [--size WxH] [--yaw DEG] [--seed S]\n"
           "      the garden with the tree drawn offscreen, without the interface\n"
           "  check DATA_DIR [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           "      every slot, backup and record of a data folder, and what a start would do; the\n"
           "      folder is not changed\n"
           "  timelapse SLOT [--data-dir DIR] [--size WxH]\n"
           "      the tree's life in a slot (0 the first, or \"last\", the last used) as a GIF and a contact\n"
           "      sheet, new files in the data folder (default: the game's own)\n"
           "Every command takes --content-dir DIR (the game's content; found beside the tool otherwise).\n"
           "Exit codes: 0 done, 1 a damaged input (check: the folder needs mending), 2 bad usage,\n"
           "3 an input that cannot be read, 4 an output that could not be written.\n";
}

// Works from the document alone and builds no garden, so it needs neither the game's content nor a
// renderer. What opening the save would do is worked out from its dates and the time of the
// report.
int RunInfo(const CliArgs& a_args) {
    int exit = kOk;
    const std::optional<TreeFile> tree = ReadInput(a_args.positional[0], exit);
    if (!tree) return exit;
    const std::optional<engine::DateTime> now = ReportTime(a_args);
    if (!now) {
        PrintError("--now takes a date as \"YYYY-MM-DD HH:MM:SS\"");
        return kUsage;
    }
    const Verdane::TreeDocument& doc = tree->document;
    const TreeCounts counts = CountTree(doc);
    Line("file", a_args.positional[0]);
    // A name that is absent and one that is empty are shown alike.
    Line("name", doc.sTreeName && !doc.sTreeName->empty() ? *doc.sTreeName : "(none)");
    Line("species", SpeciesText(doc));
    // An age that is not recorded is reported as that of a tree zero hours old.
    Line("age", Verdane::TimeManager::AgeText(doc.fTreeAgeHours.value_or(0.0f)));
    Line("planted", DateText(doc.dtTreeStart));
    Line("saved", DateText(doc.dtSaved));
    Line("branches", std::to_string(counts.branches) + " (" + std::to_string(counts.nodes) + " nodes, " +
                         std::to_string(counts.leaves) + " with leaves)");
    // The level is stored as a fraction and shown as a rounded percentage: 0.456 prints as 46 %.
    Line("water", doc.fWaterLevel ? std::to_string(std::lround(*doc.fWaterLevel * 100.0f)) + " %" : "not recorded");
    Line("weeds", std::to_string(doc.weeds.size()));
    Line("decorations", std::to_string(doc.decorations.size()));
    const double growth = GrowthOnLoad(doc, *now);
    // Made just to read the game's default threshold, so the report needs no number of its own to
    // keep in step.
    const Verdane::TimeManager defaults;
    // Three cases: nothing waits, the growth exceeds the threshold and waits for the button, or it
    // is played at once. The comparison is strict, so growth of exactly the threshold belongs to
    // the last case.
    if (growth <= 0.0) Line("on opening", "no growth waits");
    else if (growth > defaults.fMinSecondsForFastGrowth) Line("on opening", SpanText(growth) + " of growth waits behind the catch-up button");
    else Line("on opening", SpanText(growth) + " of growth, played at once");
    // Seconds are counted from the save to the report's time. A save at 12:00:00 seen from
    // 11:59:00 gives -60, and this line then explains why no growth is shown.
    if (doc.dtSaved && engine::SecondsBetween(*doc.dtSaved, *now) < 0)
        Line("", "(the save is dated after " + engine::FormatDate(*now, kDateTimeFormat) + ": no time away is counted)");
    // Oddities the reader accepted are listed but do not change the exit code.
    for (const std::string& warning : doc.warnings) Line("tolerated", warning);
    return kOk;
}

// Grows the tree by restarting the garden after each stretch of time away, then takes the document
// from the garden's in-memory folder and writes it out. The output is written at the very end, so
// a failure on the way leaves no grown file behind.
int RunGrow(const CliArgs& a_args, const std::string& a_sContentDir) {
    const std::optional<double> hours = ParseNumber(a_args.Value("--hours"));
    // The upper limit is 24 * 3650 = 87600 hours. That value itself is accepted, zero is not.
    if (!hours || *hours <= 0.0 || *hours > kMaxHours) {
        PrintError("grow needs --hours N, a number of hours above 0 and at most " + std::to_string(static_cast<int>(kMaxHours)));
        return kUsage;
    }
    const std::string out = a_args.Value("-o");
    if (out.empty()) {
        PrintError("grow needs -o OUT.xml, where the grown tree goes");
        return kUsage;
    }
    bool ok = true;
    GardenSetup setup = SetupFor(a_args, a_sContentDir, ok);
    if (!ok) return kUsage;
    int exit = kOk;
    const std::optional<TreeFile> tree = ReadInput(a_args.positional[0], exit);
    if (!tree) return exit;
    // The save date is where the garden's clock starts. Without it there is no moment to count the
    // hours from, so the command stops before building a garden.
    if (!tree->document.dtSaved) {
        PrintError(a_args.positional[0] + ": the document records no save date, so no time away can be measured from it");
        return kDamaged;
    }
    CliGarden garden(setup);
    // Starting the clock at the save date makes the hours added in the loop the whole time away,
    // whatever today's date is.
    garden.Clock().Set(*tree->document.dtSaved);
    garden.PutTree(kTreeFileName, tree->bytes, "Pot_1");
    const bool water = a_args.Has("--water-daily");
    double left = *hours * 3600.0;
    while (left > 0.0) {
        // With daily watering, 60 hours are 216000 seconds and become three starts, after 86400,
        // 86400 and 43200 seconds. The last step takes exactly what is left, so the remainder
        // reaches zero and the loop ends. Without watering a single step covers it all.
        const double away = water ? std::min(left, kDaySeconds) : left;
        if (!StartAfter(garden, away, water)) {
            PrintError("the growth playback did not end");
            return kDamaged;
        }
        left -= away;
    }
    // The last start is still open here. StartAfter saves just the starts before it, so this save
    // is needed to get the final growth into the document.
    const std::optional<std::vector<uint8_t>> grown = garden.SaveOpenTree();
    if (!grown) {
        PrintError("the grown tree could not be saved");
        return kNotWritten;
    }
    std::string error;
    if (!WriteOutput(out, *grown, a_args.positional[0], error)) {
        PrintError(error);
        return kNotWritten;
    }
    std::string why;
    // The summary's figures come from the saved bytes, so they describe the file just written. The
    // output exists by now: if the bytes do not read back, the new figures print as zero and the
    // command still ends with kOk.
    const std::optional<Verdane::TreeDocument> after = ReadTreeBytes(*grown, why);
    const TreeCounts before = CountTree(tree->document), now = after ? CountTree(*after) : TreeCounts{};
    std::printf("grew %s: age %s -> %s, branches %d -> %d, nodes %d -> %d; written to %s\n", SpanText(*hours * 3600.0).c_str(),
                Verdane::TimeManager::AgeText(tree->document.fTreeAgeHours.value_or(0.0f)).c_str(),
                Verdane::TimeManager::AgeText(after ? after->fTreeAgeHours.value_or(0.0f) : 0.0f).c_str(), before.branches,
                now.branches, before.nodes, now.nodes, out.c_str());
    return kOk;
}

// Opens the save in a garden drawn by a real device, lets the view settle, hides the interface and
// writes the last frame as a PNG.
int RunRender(const CliArgs& a_args, const std::string& a_sContentDir) {
    const std::string out = a_args.Value("-o");
    if (out.empty()) {
        PrintError("render needs -o TREE.png, where the picture goes");
        return kUsage;
    }
    bool ok = true;
    GardenSetup setup = SetupFor(a_args, a_sContentDir, ok);
    if (!ok) return kUsage;
    // ParseSize puts its result straight into the setup, so the window and the garden's screen get
    // the same size. Without --size the setup's 1280 by 720 stays.
    if (a_args.Has("--size") && !ParseSize(a_args.Value("--size"), setup.width, setup.height)) {
        PrintError("--size takes WIDTHxHEIGHT, each 16 to 8192, not \"" + a_args.Value("--size") + "\"");
        return kUsage;
    }
    const std::optional<double> yaw = ParseNumber(a_args.Value("--yaw", "0"));
    if (!yaw) {
        PrintError("--yaw takes degrees, not \"" + a_args.Value("--yaw") + "\"");
        return kUsage;
    }
    int exit = kOk;
    const std::optional<TreeFile> tree = ReadInput(a_args.positional[0], exit);
    if (!tree) return exit;
#ifdef VERDANE_HAVE_SDL
    // Drawn offscreen unless the caller chose a video driver: the tool never opens a window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The device draws through this window and the garden through the device, so they are made in
    // this order and end in reverse.
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.width = setup.width;
    ws.height = setup.height;
    // Nobody watches these frames, so there is no reason to wait for a display.
    ws.vsync = false;
    if (!window.Open(ws)) {
        PrintError("no offscreen renderer: " + window.error());
        return kNotWritten;
    }
    engine::GlRenderDevice device(window.gles());
    setup.device = &device;
    // Set in the block below and returned after it, once the garden has been torn down with the
    // device still alive.
    int status = kOk;
    {
        CliGarden garden(setup);
        // Opened at the moment it was saved: the tree as it is, with no growth waiting.
        if (tree->document.dtSaved) garden.Clock().Set(*tree->document.dtSaved);
        garden.PutTree(kTreeFileName, tree->bytes, "Pot_1");
        garden.Open();
        // The turn is given before the settling frames, so the camera has time to reach it before
        // the picture.
        if (Verdane::CameraController* camera = garden.Garden().rig.controller) camera->UpdateAxis({0.0f, static_cast<float>(*yaw), 0.0f});
        garden.Frames(kRenderSettleFrames);
        // The tree, not the interface: every canvas (the HUD, cards, menus) goes for the picture.
        for (engine::Canvas* canvas : garden.Scene().FindObjectsOfType<engine::Canvas>()) canvas->gameObject()->SetActive(false);
        // Hiding the canvases affects only frames drawn afterwards, so one more is needed before
        // the pixels are read.
        garden.Frames(1);
        engine::Texture image;
        // Nothing is written unless the pixels were read. Either failure gives the same message
        // and kNotWritten.
        if (!device.ReadPixels(nullptr, image) || !engine::PngFile::Write(out, image)) {
            PrintError(out + ": the picture could not be written");
            status = kNotWritten;
        } else {
            std::printf("rendered %s at %dx%d to %s\n", a_args.positional[0].c_str(), setup.width, setup.height, out.c_str());
        }
    }
    return status;
#else
    PrintError("this build has no renderer");
    return kNotWritten;
#endif
}

} // namespace VerdaneCli
