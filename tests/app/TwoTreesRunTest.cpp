// The screens through the real game, headless: a second tree of another species in another pot,
// back to the first and renamed, the second deleted by the slider, the music quieter and a key
// rebound, save and quit (tests/app/two_trees.txt); then a second start finds everything as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, so two results can be compared byte for byte. A file that can't be
// opened gives an empty string, which then fails the check that looks for text in it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A final newline adds no empty last line, and a missing file gives an empty list, so a line count
// below also proves the file exists.
std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> out;
    std::istringstream in(ReadText(path));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Returns the first capture group of the first match, so the pattern needs one pair of
// parentheses; no match gives an empty string.
std::string Match(const std::string& text, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

class TwoTreesRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs of the tests at the same time out of each other's folder.
        data_ = fs::temp_directory_path() / ("verdane_two_trees_" + std::to_string(::getpid()));
        fs::remove_all(data_);
    }
    void TearDown() override { fs::remove_all(data_); }
    std::string Run(int frames, const std::string& script = {}) {
        // The log sits beside the data folder, so the game doesn't find it among its own files.
        const fs::path log = data_.string() + ".log";
        std::string cmd = std::string(VERDANE_BINARY_DIR) + "/verdane --headless --data-dir " + data_.string() +
                          " --frames " + std::to_string(frames) + " --dt 0.0333";
        if (!script.empty()) cmd += " --script " + script;
        // The redirect replaces the log of an earlier run, so the returned text belongs to this
        // start alone.
        cmd += " 2> " + log.string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << ReadText(log);
        return ReadText(log);
    }
    // Each slot's pot and its tree's name and species.
    struct Slot {
        std::string pot, name, species;
    };
    std::vector<Slot> Slots() const {
        std::vector<Slot> out;
        std::vector<std::string> lines = Lines(data_ / "saveslots.bns");
        for (size_t i = 1; i < lines.size(); ++i) {
            const size_t mark = lines[i].find("[B]");
            // Only the file name is taken from the slot line and looked up under Saves:
            // "Pot_1[B]Saves/Tree.xml" gives pot "Pot_1" and the file Saves/Tree.xml in the data
            // folder. The 3 skips the mark "[B]".
            const fs::path file = data_ / "Saves" / fs::path(lines[i].substr(mark + 3)).filename();
            const std::string doc = ReadText(file);
            out.push_back({lines[i].substr(0, mark), Match(doc, "<UsersTreeName>([^<]*)<"), Match(doc, "<TreeType>([^<]*)<")});
        }
        return out;
    }
    fs::path data_;
};

TEST_F(TwoTreesRun, ASecondTreeIsMadeTheFirstRenamedTheSecondDeletedAndTheNextStartKeepsItAll) {
    // 900 frames of 0.0333 s are about 30 s of game time for the script to play out in.
    const std::string log = Run(900, VERDANE_SOURCE_DIR "/tests/app/two_trees.txt");
    EXPECT_NE(log.find("Trying to quit"), std::string::npos) << log;
    std::vector<Slot> slots = Slots();
    ASSERT_EQ(slots.size(), 2u) << log;
    EXPECT_EQ(slots[0].pot, "Pot_1");
    EXPECT_EQ(slots[0].name, "Old Juniper");
    EXPECT_EQ(slots[0].species, "Default");
    EXPECT_EQ(slots[1].pot, "Pot_Drum") << "the pot tried and kept for the second tree";
    EXPECT_EQ(slots[1].name, "Bonsai 2") << "deleted: a fresh tree named after its slot";
    EXPECT_EQ(slots[1].species, "CherryBlossom");
    const std::vector<std::string> settings = Lines(data_ / "settings.bns");
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(settings.size(), 18u) << "settings.bns keeps its layout";
    EXPECT_EQ(settings[2], "0") << "the first tree was open last";
    const float music = std::stof(settings[3]);
    EXPECT_GT(music, 0.05f);
    EXPECT_LT(music, 0.3f);
    EXPECT_NE(ReadText(data_ / "controls.json").find("\"OrbitLeft\": \"h\""), std::string::npos);

    // Joins what the second start has to leave alone into one string, so a single comparison
    // covers it. Of settings.bns it takes the first nine lines; the later ones are left out of the
    // comparison.
    auto kept = [&] {
        const std::vector<std::string> s = Lines(data_ / "settings.bns");
        // The "?" marks a file with fewer than nine lines, so it can't pass for a full one.
        std::string first(s.size() >= 9 ? "" : "?");
        for (size_t i = 0; i < 9 && i < s.size(); ++i) first += s[i] + "\n";
        return ReadText(data_ / "saveslots.bns") + first + ReadText(data_ / "controls.json") + ReadText(data_ / "display.json");
    };
    // Has to be taken before the second start, which may write the same files again.
    const std::string before = kept();
    // No script this time: 20 frames are enough to open the last slot, and nothing is pressed.
    const std::string again = Run(20);
    EXPECT_NE(again.find("Opened save slot 0"), std::string::npos) << again;
    std::vector<Slot> after = Slots();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].name, "Old Juniper");
    EXPECT_EQ(after[1].pot, "Pot_Drum");
    EXPECT_EQ(kept(), before) << "slots, the first settings lines (volumes among them), keys and display as they were";
}

} // namespace
