// Runs the real game headless, several times on one data folder: the first start makes the
// settings, the slot list and a tree file; a later start opens that tree with the time it was
// away waiting behind the fast-growth button; a damaged tree is set aside, not overwritten.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/serial/DateFormat.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class StartUpRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Other checkouts on the machine may run the same test at the same time.
        data_ = fs::temp_directory_path() / ("verdane_startup_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    // The game's log of one run; a script, when given, is written next to the data folder.
    std::string Run(int frames, const std::string& script = {}) {
        const fs::path log = data_.string() + ".log";
        std::string cmd = std::string(VERDANE_BINARY_DIR) + "/verdane --headless --data-dir " + data_.string() +
                          " --frames " + std::to_string(frames) + " --dt 0.0333";
        if (!script.empty()) {
            const fs::path file = data_.string() + ".script";
            WriteText(file, script);
            cmd += " --script " + file.string();
        }
        cmd += " 2> " + log.string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << ReadText(log);
        return ReadText(log);
    }
    std::vector<fs::path> TreeFiles() const {
        std::vector<fs::path> out;
        if (!fs::is_directory(data_ / "Saves")) return out;
        for (const auto& e : fs::directory_iterator(data_ / "Saves"))
            if (e.path().extension() == ".xml") out.push_back(e.path());
        return out;
    }
    // The seconds of growth the start-up line reports waiting, or -1.
    static long long Waiting(const std::string& log, bool& offered) {
        std::smatch m;
        static const std::regex line(R"(Opened save slot 0 \(Saves/[0-9_]+\.xml\): ([0-9]+) s of growth waiting, fast growth (offered|not offered))");
        if (!std::regex_search(log, m, line)) return -1;
        offered = m[2] == "offered";
        return std::stoll(m[1]);
    }
    // Moves the document's save date back by a number of seconds.
    static void AgeDocument(const fs::path& file, int64_t seconds) {
        std::string text = ReadText(file);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, std::regex("<Date>([0-9-]+)</Date>")));
        std::optional<engine::DateTime> saved = engine::ParseDate(m[1].str(), "yyyy-MM-dd-HH-mm-ss");
        ASSERT_TRUE(saved);
        const engine::DateTime older = engine::FromUnixSecondsUtc(engine::ToUnixSecondsUtc(*saved) - seconds);
        text.replace(m.position(1), m.length(1), engine::FormatDate(older, "yyyy-MM-dd-HH-mm-ss"));
        WriteText(file, text);
    }

    fs::path data_;
};

// The new tree's two days are played back through the button, then Ctrl+Q saves and quits.
constexpr const char* kGrowThenBack = "3 pointer-move 640 176\n4 pointer-down 640 176\n5 pointer-up 640 176\n"
                                      "110 key-down lctrl\n110 key-down q\n111 key-up q\n111 key-up lctrl\n";

TEST_F(StartUpRun, ADayAwayWaitsBehindTheFastGrowthButtonOfTheSameTree) {
    std::string log = Run(200, kGrowThenBack);
    EXPECT_TRUE(fs::exists(data_ / "settings.bns"));
    ASSERT_TRUE(fs::exists(data_ / "saveslots.bns"));
    std::vector<fs::path> trees = TreeFiles();
    ASSERT_EQ(trees.size(), 1u) << log;
    const fs::path tree = trees.front();
    EXPECT_NE(ReadText(data_ / "saveslots.bns").find("Pot_1[B]"), std::string::npos);
    EXPECT_NE(ReadText(data_ / "saveslots.bns").find(tree.filename().string()), std::string::npos);
    EXPECT_NE(log.find("Trying to quit"), std::string::npos) << log;
    const std::string grown = ReadText(tree);
    EXPECT_NE(grown.find("<TreeAgeHours>48"), std::string::npos) << "the grown tree was saved";
    // The playback's end wrote once; the quit's save, a few frames on, wrote again before the exit.
    const fs::path backup = tree.string() + ".bak";
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_NE(ReadText(backup), grown);

    AgeDocument(tree, 86400);
    log = Run(20);
    bool offered = false;
    const long long waiting = Waiting(log, offered);
    EXPECT_TRUE(offered) << log;
    EXPECT_GE(waiting, 86400) << log;
    EXPECT_LT(waiting, 86400 + 120) << "a day and the seconds between the runs; no new-tree allowance for a grown trunk";
    EXPECT_EQ(TreeFiles(), trees) << "the same tree was opened, no new one made";
}

// The run ends at its frame limit with a week (the debug key) waiting behind the button: the exit
// saves the tree, and the week waits again at the next start.
TEST_F(StartUpRun, TheEndOfARunKeepsTheGrowthStillWaiting) {
    std::string log = Run(150, "3 pointer-move 640 176\n4 pointer-down 640 176\n5 pointer-up 640 176\n"
                               "120 key-down g\n121 key-up g\n");
    log = Run(5);
    bool offered = false;
    const long long waiting = Waiting(log, offered);
    EXPECT_TRUE(offered) << log;
    EXPECT_GE(waiting, 7 * 86400) << log;
    EXPECT_LT(waiting, 7 * 86400 + 120) << log;
}

TEST_F(StartUpRun, ADamagedTreeAndBackupAreKeptAsideAndTheSlotGetsAFreshTree) {
    Run(5);
    std::vector<fs::path> trees = TreeFiles();
    ASSERT_EQ(trees.size(), 1u);
    const fs::path tree = trees.front();
    const fs::path backup = tree.string() + ".bak";
    WriteText(tree, "<BonsaiSave><Tree>");
    WriteText(backup, "not a tree");
    const std::string log = Run(5);

    EXPECT_EQ(ReadText(tree.string() + ".damaged"), "<BonsaiSave><Tree>") << log;
    EXPECT_EQ(ReadText(backup.string() + ".damaged"), "not a tree");
    trees = TreeFiles();
    ASSERT_EQ(trees.size(), 1u) << log;
    // Made in the same second, the fresh tree may take the old name; the damaged one is aside either way.
    EXPECT_NE(ReadText(trees.front()).find("<TreeObjectID>"), std::string::npos) << "a readable fresh tree";
    EXPECT_NE(ReadText(data_ / "saveslots.bns").find(trees.front().filename().string()), std::string::npos)
        << "the slot names the fresh tree";
    bool offered = false;
    EXPECT_EQ(Waiting(log, offered), 172800) << log;
    EXPECT_TRUE(offered);
    EXPECT_NE(log.find("is damaged"), std::string::npos);
}

// A hand-edited slot line naming the Saves folder or the settings file is a missing tree: what it
// names stays where it is, the slot gets a fresh tree, and that tree is saved and opened again.
TEST_F(StartUpRun, ASlotNamingTheSavesFolderOrTheSettingsLeavesThemAndTheFreshTreeSaves) {
    for (const char* named : {"Saves", "settings.bns"}) {
        SCOPED_TRACE(named);
        fs::remove_all(data_);
        Run(5);
        const std::string settings = ReadText(data_ / "settings.bns");
        WriteText(data_ / "saveslots.bns", "0\nPot_1[B]" + (data_ / named).string() + "\n");
        std::string log = Run(5);
        EXPECT_NE(log.find("which is no tree document"), std::string::npos) << log;
        EXPECT_TRUE(fs::is_directory(data_ / "Saves"));
        EXPECT_FALSE(fs::exists(data_ / "Saves.damaged"));
        EXPECT_FALSE(fs::exists(data_ / "settings.bns.damaged"));
        EXPECT_EQ(ReadText(data_ / "settings.bns").substr(0, 6), settings.substr(0, 6)) << "still the settings";
        const std::string slots = ReadText(data_ / "saveslots.bns");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(slots, m, std::regex(R"(Pot_1\[B\].*/Saves/([0-9_]+\.xml))"))) << slots;
        EXPECT_TRUE(fs::exists(data_ / "Saves" / m[1].str())) << "the fresh tree was written";
        log = Run(5);
        EXPECT_NE(log.find("Opened save slot 0 (Saves/" + m[1].str() + ")"), std::string::npos) << log;
    }
}

// A document whose tree holds no branch would open an empty pot for good: it is damaged, and its backup
// takes over.
TEST_F(StartUpRun, ATreeWithoutBranchesGivesWayToItsBackup) {
    Run(5);
    const fs::path tree = TreeFiles().front();
    const std::string good = ReadText(tree);
    const size_t from = good.find("<Branch>"), to = good.rfind("</Branch>");
    ASSERT_NE(from, std::string::npos);
    const std::string empty = good.substr(0, from) + good.substr(to + 9);
    WriteText(tree.string() + ".bak", good);
    WriteText(tree, empty);
    const std::string log = Run(5);
    EXPECT_NE(log.find("<Tree> holds no branch"), std::string::npos) << log;
    EXPECT_NE(log.find("Loaded the backup of"), std::string::npos) << log;
    EXPECT_EQ(ReadText(tree.string() + ".damaged"), empty);
    EXPECT_NE(ReadText(tree).find("<TreeObjectID>"), std::string::npos);
    EXPECT_EQ(TreeFiles().size(), 1u);
}

// A slot list damaged by hand is kept aside and rebuilt from the trees in Saves/: the same tree opens,
// no fresh one is made. A damaged settings file is kept aside too.
TEST_F(StartUpRun, DamagedSlotListAndSettingsAreKeptAsideAndTheSameTreeOpens) {
    Run(5);
    const std::vector<fs::path> trees = TreeFiles();
    ASSERT_EQ(trees.size(), 1u);
    const std::string slots = ReadText(data_ / "saveslots.bns");
    const std::string damaged = "0\nPot_1" + slots.substr(slots.find("[B]") + 3); // the marker lost
    WriteText(data_ / "saveslots.bns", damaged);
    WriteText(data_ / "settings.bns", "\x01\x02 not settings\n");
    const std::string log = Run(5);
    EXPECT_EQ(ReadText(data_ / "saveslots.bns.damaged"), damaged);
    EXPECT_EQ(ReadText(data_ / "settings.bns.damaged"), "\x01\x02 not settings\n");
    EXPECT_NE(log.find("saveslots.bns is damaged (line 2 has no \"[B]\": \"Pot_1/"), std::string::npos) << log;
    EXPECT_NE(log.find("settings.bns is damaged"), std::string::npos) << log;
    EXPECT_EQ(TreeFiles(), trees) << "no fresh tree";
    EXPECT_NE(log.find("Opened save slot 0 (Saves/" + trees.front().filename().string() + ")"), std::string::npos) << log;
    EXPECT_EQ(ReadText(data_ / "saveslots.bns"), slots);
}

// Temporaries of a write that a killed run never finished are removed at the next start; one younger
// than the run (another process's write in flight) stays.
TEST_F(StartUpRun, StaleTemporariesOfAKilledRunAreRemovedAtStart) {
    Run(5);
    const fs::path tree = TreeFiles().front();
    auto beside = [&](const char* a_sKind) { return data_ / "Saves" / std::string(".").append(tree.filename().string()).append(a_sKind); };
    const fs::path stale[] = {beside(".tmp-a1B2c3"), beside(".bak-x9Y8z7"), data_ / ".settings.bns.tmp-Q1w2E3"};
    const fs::path young = beside(".tmp-young1");
    const auto now = fs::file_time_type::clock::now();
    for (const fs::path& p : stale) {
        WriteText(p, std::string(1 << 20, 'x'));
        fs::last_write_time(p, now - std::chrono::hours(30));
    }
    WriteText(young, "in flight");
    fs::last_write_time(young, now + std::chrono::hours(1));
    const std::string log = Run(5);
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(young));
    EXPECT_NE(log.find("Removed 3 temporary files of unfinished writes"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(tree));
}

} // namespace
