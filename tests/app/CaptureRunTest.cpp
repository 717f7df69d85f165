// The real game through input scripts: a screenshot and a GIF of a new tree's catch-up drawn
// offscreen, nine weeks of a watered tree with three cuts played headless, then its time-lapse
// written by the executable's own command.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/gif/GifReader.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "persistence/TreeDocumentReader.h"
#include "persistence/TreeSnapshots.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game through the shell and returns what it prints; its error output is thrown
// away. It starts in tests/app so that script files can be given by bare name. The arguments are
// shell text, taken as they stand.
std::string RunGame(const std::string& args, int& status) {
    const std::string cmd = std::string("cd ") + VERDANE_SOURCE_DIR + "/tests/app && SDL_VIDEODRIVER=offscreen " + VERDANE_BINARY_DIR +
                            "/verdane " + args + " 2>/dev/null";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        // Not zero, so a game that could not be started fails the callers' status check like one
        // that ended badly.
        status = -1;
        return out;
    }
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The output has been read to its end by now, so the game cannot be stuck on a full pipe. The
    // value is a wait status, not the bare exit code: an exit code of 1 arrives as 256, and only 0
    // means success.
    status = ::pclose(p);
    return out;
}

// Expects at most one match: of several, the last in the folder's unspecified order would win.
// With none the result is empty, and the read that follows fails the test.
std::string OnlyFile(const std::string& dir, const std::string& prefix, const std::string& ext) {
    std::string found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(ext)) found = e.path().string();
    }
    return found;
}

// Counts the nodes of all branches in one saved snapshot. A file that is missing or cannot be
// unpacked, parsed or read gives -1, which the caller's check for more than 0 catches.
int NodesOn(const engine::IFileSystem& files, const std::string& path) {
    auto bytes = files.ReadAllBytes(path);
    auto text = bytes ? Verdane::TreeSnapshots::Decompress(*bytes) : std::nullopt;
    pugi::xml_document doc;
    if (!text || !Verdane::TreeDocumentReader::ParseXml({reinterpret_cast<const uint8_t*>(text->data()), text->size()}, doc)) return -1;
    auto tree = Verdane::TreeDocumentReader::Read(doc, {});
    if (!tree) return -1;
    int n = 0;
    // A std::function, because the lambda has to call itself by name for the child branches.
    std::function<void(const std::vector<Verdane::SavedBranch>&)> count = [&](const auto& branches) {
        for (const auto& b : branches) {
            n += static_cast<int>(b.nodes.size());
            count(b.children);
        }
    };
    count(tree->roots);
    return n;
}

// The player of the life run has been through the tutorial: every step is recorded as done in the
// settings, so no card waits in front of the garden's input.
void FinishTutorial(const std::string& data) {
    std::ifstream steps(std::string(VERDANE_SOURCE_DIR) + "/content/tutorial/steps.json");
    const nlohmann::json j = nlohmann::json::parse(steps, nullptr, false);
    std::string done;
    // Each step adds its name and the mark, so steps A and B give "A[T]B[T]".
    for (const auto& step : j.value("steps", nlohmann::json::array())) done += step.value("name", std::string()) + "[T]";
    engine::DesktopFileSystem files(data);
    std::vector<std::string> lines = files.ReadLines("settings.bns").value_or(std::vector<std::string>{});
    // Only a line that already carries the mark is replaced, so the settings must have been
    // written by an earlier run; all other lines go back unchanged.
    for (std::string& line : lines)
        if (line.find("[T]") != std::string::npos) line = done;
    files.WriteLines("settings.bns", lines);
}

TEST(CaptureRun, ScreenshotCatchUpGifAndATimeLapseOfNineWeeksWithCuts) {
    // The process id keeps test runs going on side by side out of each other's folders.
    const std::string data = (fs::temp_directory_path() / ("verdane_capture_run_" + std::to_string(::getpid()))).string();
    fs::remove_all(data);
    int status = 0;
    // 160 frames of 0.0333 s are about 5.3 seconds, room for the three seconds of playback and the
    // writing of both files.
    RunGame("--frames 160 --dt 0.0333 --window 640x360 --script capture_start.txt --data-dir " + data, status);
    ASSERT_EQ(status, 0);
    engine::Texture shot;
    ASSERT_TRUE(engine::PngFile::Read(OnlyFile(data, "Screenshot", ".png"), shot));
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.height(), 360);
    std::optional<engine::GifFile> gif = engine::ReadGifFile(OnlyFile(data, "Gif", ".gif"));
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->width, 480);
    EXPECT_NEAR(static_cast<int>(gif->frames.size()), 45, 1) << "three seconds of playback, a frame per 66 ms";

    // Has to come between the two runs: the first writes the settings it edits, and the second
    // reads them.
    FinishTutorial(data);
    // The same data folder as before, so this run goes on from what the first one saved. Its 3250
    // frames are about 108 seconds of stepping.
    RunGame("--headless --frames 3250 --dt 0.0333 --window 640x360 --script capture_life.txt --data-dir " + data, status);
    ASSERT_EQ(status, 0);
    engine::DesktopFileSystem files(data);
    std::string folder;
    // The path is kept relative to the data folder, because the file system used below is rooted
    // there.
    for (const auto& e : fs::directory_iterator(data + "/Saves"))
        if (e.is_directory()) folder = "Saves/" + e.path().filename().string();
    const std::vector<int> days = Verdane::TreeSnapshots::Days(files, folder);
    ASSERT_EQ(days.size(), 60u) << "thinned to sixty over the life";
    EXPECT_EQ(days.front(), 0);
    // Nine weeks of seven days.
    EXPECT_GE(days.back(), 63);
    int cuts = 0, previous = -1;
    for (int day : days) {
        const int nodes = NodesOn(files, folder + "/" + Verdane::TreeSnapshots::FileName(day));
        ASSERT_GT(nodes, 0) << "day " << day;
        // Counts of 40, 52, 45 and 60 would give one cut, at the 45. The first day has nothing to
        // be compared with, which the -1 takes care of.
        if (previous > 0 && nodes < previous) ++cuts; // growth only ever adds nodes
        previous = nodes;
    }
    EXPECT_EQ(cuts, 3) << "the three cuts show in the history";

    const std::string out = RunGame("--timelapse -1 --data-dir " + data, status);
    ASSERT_EQ(status, 0) << out;
    // The progress line comes from the command's own output, and its 60 is the number of snapshots
    // kept above.
    EXPECT_NE(out.find("progress 60 60"), std::string::npos);
    std::optional<engine::GifFile> film = engine::ReadGifFile(OnlyFile(data, "Timelapse", ".gif"));
    ASSERT_TRUE(film.has_value());
    EXPECT_EQ(film->frames.size(), 60u);
    engine::Texture sheet;
    ASSERT_TRUE(engine::PngFile::Read(OnlyFile(data, "Timelapse", ".png"), sheet));
    // Ten rows of 160 pixels, each with a gap of 8, and one more gap at the edge: 1688.
    EXPECT_EQ(sheet.height(), 10 * (160 + 8) + 8);
    fs::remove_all(data);
}

} // namespace
