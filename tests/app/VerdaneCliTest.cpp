// verdane-cli through its real binary, against the game's own code run in-process: a tree made by
// the game's first start, grown by the tool and by the game for the same hours, read, drawn, and a
// damaged data folder checked without a byte of it changing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "GardenTestScene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SettingsFile.h"
#include "simulation/TimeManager.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 77; // the in-process garden's seed
// The moment the shared tree is saved; the --now values below are counted from it.
const engine::DateTime kPlanted{2026, 7, 1, 9, 0, 0};
const std::string kTree = "Saves/Tree.xml";

struct Result {
    // Stays -1 when the tool can't be started or doesn't exit normally, which matches none of the
    // expected codes.
    int exit = -1;
    std::string out;
};

std::string ReadText(const fs::path& a_path) {
    std::ifstream in(a_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first and replaces a file that is already there, which the tests use to
// swap one saveslots.bns for another.
void WriteText(const fs::path& a_path, const std::string& a_sText) {
    fs::create_directories(a_path.parent_path());
    std::ofstream(a_path, std::ios::binary) << a_sText;
}

std::string Text(const std::vector<uint8_t>& a_bytes) { return std::string(a_bytes.begin(), a_bytes.end()); }

// One start of the game in-process over a data folder and a clock, as the app tests make it.
struct GameStart {
    // The scene is given the addresses of a_files and a_clock, so both have to outlive this
    // object; callers declare them before it.
    GameStart(engine::MemoryFileSystem& a_files, engine::ManualClock& a_clock) {
        garden = garden_test::OpenGarden(scene, resources, input, {}, [&](engine::Scene& s) {
            s.Service<engine::PlatformServices>().SetFiles(&a_files);
            s.Service<engine::PlatformServices>().SetClock(&a_clock);
        });
        // A few frames run before the constructor returns, so callers press buttons in a garden
        // that is already stepping.
        Frames(12);
    }
    // Members are destroyed in reverse order, which would take garden before scene. Resetting the
    // scene here ends it while garden, input and resources still exist.
    ~GameStart() { scene.reset(); }
    void Frames(int a_iCount) { garden_test::StepFrames(*scene, input, a_iCount); }
    // The catch-up button pressed, and frames until its playback is over.
    void PlayBack() {
        garden.hud.hud.fastGrowthButton->Press();
        // The limit of 900 frames turns growth that never finishes into a failed check instead of
        // a hanging test.
        for (int i = 0; i < 900 && garden.clock->oGrowthMode != Verdane::GrowthMode::Normal; ++i) Frames(1);
        // ASSERT leaves this method alone; the caller goes on, with the failure recorded.
        ASSERT_EQ(garden.clock->oGrowthMode, Verdane::GrowthMode::Normal);
    }
    // Saves and hands back the written bytes. a_files has to be the file system given to the
    // constructor, since that is where the saver writes.
    std::vector<uint8_t> Save(const std::string& a_sPath, engine::MemoryFileSystem& a_files) {
        EXPECT_TRUE(garden.saver->Save(a_sPath));
        return *a_files.ReadAllBytes(a_sPath);
    }

    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden;
};

// The fixture keeps one tree for the whole suite and one folder per test. The tree is made once by
// playing the game in-process; each test gets its own copy as tree.xml, and tests compare against
// tree_ to show that the tool left its input alone.
class VerdaneCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The game's first start: a new tree whose two days are played back, saved.
        engine::MemoryFileSystem files;
        engine::ManualClock clock(kPlanted);
        GameStart start(files, clock);
        // The growth has to be over before the save, so that the stored tree is two days old; the
        // ages expected below build on that.
        start.PlayBack();
        tree_ = new std::vector<uint8_t>(start.Save(kTree, files));
    }
    static void TearDownTestSuite() { delete tree_; }

    void SetUp() override {
        // Test name and process id together keep tests that run in parallel apart.
        dir_ = fs::temp_directory_path() / ("verdane_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                            "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteText(dir_ / "tree.xml", Text(*tree_));
    }
    void TearDown() override {
        // After a failure the folder stays, so the files the tool read and wrote can be looked at.
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Runs the tool from the test's folder; stdout and stderr together.
    Result Cli(const std::string& a_sArgs) const {
        // The cd makes relative paths in a_sArgs resolve inside the test's folder, and the
        // offscreen video driver lets render work without a display. Since the string goes through
        // a shell, arguments with spaces need quotes, as in --now '2026-07-02 15:30:00'.
        const std::string cmd = "cd " + dir_.string() + " && SDL_VIDEODRIVER=offscreen " + std::string(VERDANE_BINARY_DIR) +
                                "/verdane-cli " + a_sArgs + " 2>&1";
        Result r;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return r;
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
        // pclose gives a wait status, not the exit code, so the code has to be unpacked; a tool
        // ended by a signal is reported as -1.
        const int status = pclose(pipe);
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    // The game's own growth of the tree after a_iHours away: a start with the clock moved on, the
    // waiting growth played back through the button, then the save.
    static std::vector<uint8_t> GameGrowth(int a_iHours) {
        engine::MemoryFileSystem files;
        files.CreateDirectory("Saves");
        files.WriteBytes(kTree, *tree_);
        // The slot list names the stored tree as slot 0 and as the open one, so the start below
        // loads it instead of planting a new tree.
        files.WriteLines("saveslots.bns", Verdane::SettingsFile::WriteSlots(0, {Verdane::SaveSlot("Pot_1", kTree)}));
        engine::ManualClock clock(kPlanted);
        // Widened to 64 bits before the multiplication. The tree was saved at kPlanted, so the
        // time away is exactly a_iHours.
        clock.AdvanceSeconds(int64_t{a_iHours} * 3600);
        GameStart start(files, clock);
        // Checks the waiting time before it is played back: 30 hours are 108000 s, give or take
        // one.
        EXPECT_NEAR(start.garden.clock->fRemainingSecondsToPass, a_iHours * 3600.0f, 1.0f);
        start.PlayBack();
        return start.Save(kTree, files);
    }

    fs::path dir_;
    static inline std::vector<uint8_t>* tree_ = nullptr;
};

TEST_F(VerdaneCli, InfoTellsWhatTheTreeHoldsAndWhatAStartWouldGrow) {
    // From the save at 09:00 on 1 July to 15:30 the next day is 30.5 hours, shown as 1 day, 6
    // hours; the half hour is dropped.
    const Result r = Cli("info tree.xml --now '2026-07-02 15:30:00'");
    ASSERT_EQ(r.exit, 0) << r.out;
    for (const char* expected : {"name         Bonsai 1", "species      Default", "age          2 days, 0 hours",
                                 "saved        2026-07-01 09:00:00", "on opening   1 day, 6 hours of growth waits"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    EXPECT_NE(r.out.find(" nodes, "), std::string::npos) << r.out;

    // A day before the save, so the time away would be negative.
    const Result back = Cli("info tree.xml --now '2026-06-30 09:00:00'");
    EXPECT_NE(back.out.find("no growth waits"), std::string::npos) << "a clock set back grows nothing\n" << back.out;
}

// The table fixes the tool's exit codes: 1 for a file that is no tree document, 2 for a wrong
// command line, 3 for a path that is missing or can't be read, 4 for an output that is the input.
// Scripts that call the tool may depend on them, so a changed code shows up here.
TEST_F(VerdaneCli, BadInputsGetAClearErrorAndTheirOwnExitCode) {
    WriteText(dir_ / "garbage.xml", "this is not XML");
    // Well-formed XML with the right root but no tree in it, so parsing alone isn't enough to
    // accept a file.
    WriteText(dir_ / "empty.xml", "<SaveFile><BuildNumber>1.4</BuildNumber></SaveFile>");
    // The path exists but is a folder, which has to be told apart from a missing file.
    fs::create_directories(dir_ / "folder.xml");
    struct Case {
        const char* args;
        int exit;
        const char* says;
    } cases[] = {
        {"info missing.xml", 3, "missing.xml: no such file"},
        {"info folder.xml", 3, "cannot be read"},
        {"info garbage.xml", 1, "not a tree document"},
        {"info empty.xml", 1, "not a tree document"},
        {"grow tree.xml -o out.xml", 2, "--hours"},
        {"grow tree.xml --hours -3 -o out.xml", 2, "--hours"},
        {"grow tree.xml --hours 5", 2, "-o OUT.xml"},
        {"grow tree.xml --hours 5 -o tree.xml", 4, "never writes over its input"},
        {"render tree.xml -o x.png --size 12", 2, "--size"},
        {"info tree.xml --colour red", 2, "has no option --colour"},
        {"prune tree.xml", 2, "unknown command"},
        {"check nowhere", 3, "not a folder"},
    };
    for (const Case& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    // Checked after the whole table, so it covers the case that names tree.xml as its own output.
    EXPECT_EQ(ReadText(dir_ / "tree.xml"), Text(*tree_)) << "the input is untouched";
    // Two of the refused grow commands name out.xml, so a refusal has to come before the output
    // file is created.
    EXPECT_FALSE(fs::exists(dir_ / "out.xml"));
}

TEST_F(VerdaneCli, GrowWritesTheDocumentTheGameItselfGrowsInTheSameHours) {
    // The seed has to equal kSeed, the in-process garden's; with another one the two trees could
    // grow differently.
    const Result r = Cli("grow tree.xml --hours 30 -o grown.xml --seed 77");
    ASSERT_EQ(r.exit, 0) << r.out;
    // Two days are 48 hours; 30 more make 78, which is 3 days, 6 hours.
    EXPECT_NE(r.out.find("age 2 days, 0 hours -> 3 days, 6 hours"), std::string::npos) << r.out;
    const std::string grown = ReadText(dir_ / "grown.xml");
    // Compares the documents byte for byte, so a change in number formatting or element order on
    // one side fails as well as a change in growth.
    EXPECT_EQ(grown, Text(GameGrowth(30))) << "the same code path and seed give the same document";
    EXPECT_EQ(ReadText(dir_ / "tree.xml"), Text(*tree_)) << "the input is untouched";
}

TEST_F(VerdaneCli, GrowWithDailyWateringKeepsTheSoilWetAcrossDays) {
    // The same 96 hours without watering, as the counterpart that shows the option makes the
    // difference.
    ASSERT_EQ(Cli("grow tree.xml --hours 96 -o dry.xml").exit, 0);
    const Result r = Cli("grow tree.xml --hours 96 --water-daily -o wet.xml");
    ASSERT_EQ(r.exit, 0) << r.out;
    const Result dry = Cli("info dry.xml"), wet = Cli("info wet.xml");
    EXPECT_NE(dry.out.find("water        0 %"), std::string::npos) << "four days without water dry the soil out\n" << dry.out;
    EXPECT_NE(wet.out.find("water        100 %"), std::string::npos) << wet.out;
    // 2 days plus 96 hours: watering doesn't change how much time passes.
    EXPECT_NE(wet.out.find("age          6 days, 0 hours"), std::string::npos) << wet.out;
}

TEST_F(VerdaneCli, RenderDrawsTheGardenOffscreen) {
    const Result r = Cli("render tree.xml -o tree.png --size 640x360 --yaw 30");
    ASSERT_EQ(r.exit, 0) << r.out;
    engine::Texture image;
    ASSERT_TRUE(engine::PngFile::Read((dir_ / "tree.png").string(), image));
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 360);
    // Not one colour: the pot, the soil and the tree stand against the background.
    std::map<uint32_t, int> colours;
    // Looks at every ninth pixel in both directions: 72 columns by 40 rows, 2880 samples of the
    // 640x360 image.
    for (int y = 0; y < image.height(); y += 9)
        for (int x = 0; x < image.width(); x += 9) {
            const engine::Color32 c = image.GetPixel(x, y);
            // Packs red, green and blue into one number as the map's key and leaves alpha out, so
            // pixels that differ in transparency alone count as one colour.
            ++colours[uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b];
        }
    EXPECT_GT(colours.size(), 50u);
}

TEST_F(VerdaneCli, CheckReportsADamagedFolderAndWhatAStartWouldMendWithoutChangingIt) {
    const fs::path data = dir_ / "data";
    WriteText(data / "Saves/Good.xml", Text(*tree_));
    // Cut off in the middle of an element, so it can't be parsed; the .bak beside it holds a whole
    // tree.
    WriteText(data / "Saves/Broken.xml", "<SaveFile><Tree>cut short");
    WriteText(data / "Saves/Broken.xml.bak", Text(*tree_));
    WriteText(data / "Saves/Stray.xml", Text(*tree_));
    // The open slot is the healthy tree and the damaged one sits in slot 1, so the report has to
    // look beyond what a start would load.
    WriteText(data / "saveslots.bns", "0\nPot_1[B]Saves/Good.xml\nPot_2[B]Saves/Broken.xml\n");
    WriteText(data / "display.json", "{\"mode\": ");
    // Maps each path to its content, so comparing before and after finds files that were added or
    // removed as well as changed ones.
    std::map<fs::path, std::string> before;
    for (const auto& e : fs::recursive_directory_iterator(data))
        if (e.is_regular_file()) before[e.path()] = ReadText(e.path());

    const Result r = Cli("check data --now '2026-07-02 09:00:00'");
    EXPECT_EQ(r.exit, 1) << r.out;
    for (const char* expected : {"tree Saves/Good.xml: \"Bonsai 1\", Default, 2 days, 0 hours", "DAMAGED  tree Saves/Broken.xml",
                                 "backup Saves/Broken.xml.bak: \"Bonsai 1\"", "in no slot: Saves/Stray.xml",
                                 "DAMAGED  display.json: not JSON", "open slot 0: Saves/Good.xml in Pot_1",
                                 "offer 1 day, 0 hours of growth"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;

    std::map<fs::path, std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(data))
        if (e.is_regular_file()) after[e.path()] = ReadText(e.path());
    EXPECT_EQ(after, before) << "check changes nothing";

    // Now the damaged tree is in the open slot, so a start would have to load it; the report
    // should tell of setting it aside and of using the backup.
    WriteText(data / "saveslots.bns", "0\nPot_1[B]Saves/Broken.xml\n");
    const Result mend = Cli("check data --now '2026-07-02 09:00:00'");
    EXPECT_NE(mend.out.find("sets Saves/Broken.xml aside as Saves/Broken.xml.damaged"), std::string::npos) << mend.out;
    EXPECT_NE(mend.out.find("Loaded the backup of Saves/Broken.xml"), std::string::npos) << mend.out;
}

TEST_F(VerdaneCli, CheckCallsAHealthyFolderSound) {
    const fs::path data = dir_ / "data";
    WriteText(data / "Saves/Good.xml", Text(*tree_));
    WriteText(data / "saveslots.bns", "0\nPot_1[B]Saves/Good.xml\n");
    // One hour after the save, which is the growth expected to be offered below.
    const Result r = Cli("check data --now '2026-07-01 10:00:00'");
    EXPECT_EQ(r.exit, 0) << r.out;
    EXPECT_EQ(r.out.find("DAMAGED"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("offer 0 days, 1 hour of growth"), std::string::npos) << r.out;
}

// The tree's life filmed from the history a real run of the game leaves: the seed planted and its
// first two days played back give a snapshot a day. A slot with no history says so.
TEST_F(VerdaneCli, TimeLapseFilmsTheHistoryARunOfTheGameLeft) {
    const fs::path data = dir_ / "played";
    // The game runs from tests/app so that the relative name grow.txt is found; the data folder is
    // passed as a full path for the same reason.
    const std::string game = "cd " + std::string(VERDANE_SOURCE_DIR) + "/tests/app && SDL_VIDEODRIVER=offscreen " +
                             std::string(VERDANE_BINARY_DIR) + "/verdane --headless --frames 150 --dt 0.0333 --script grow.txt --data-dir " +
                             data.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(game.c_str()), 0) << game;
    // "last" stands in place of a slot number, such as the 0 used further down.
    const Result r = Cli("timelapse last --data-dir played --size 160x100");
    ASSERT_EQ(r.exit, 0) << r.out;
    EXPECT_NE(r.out.find("snapshots in"), std::string::npos) << r.out;
    for (const char* label : {"gif    ", "sheet  "}) {
        const size_t at = r.out.find(label);
        ASSERT_NE(at, std::string::npos) << r.out;
        // Both labels are 7 characters long with their spaces, so the path runs from at + 7 to the
        // end of that line.
        const std::string path = r.out.substr(at + 7, r.out.find('\n', at) - at - 7);
        EXPECT_GT(fs::file_size(dir_ / path), 1000u) << path; // relative to the folder the tool ran in
    }

    // A slot with a tree but no history beside it: the command line is right and yet there is
    // nothing to film, hence exit code 1, while the word "first" below is a usage error with code
    // 2.
    WriteText(dir_ / "fresh/Saves/Good.xml", Text(*tree_));
    WriteText(dir_ / "fresh/saveslots.bns", "0\nPot_1[B]Saves/Good.xml\n");
    const Result none = Cli("timelapse 0 --data-dir fresh");
    EXPECT_EQ(none.exit, 1) << none.out;
    const Result usage = Cli("timelapse first --data-dir fresh");
    EXPECT_EQ(usage.exit, 2) << usage.out;
}

} // namespace
