// A first start through the real game, played by an input script and captured offscreen: the
// tutorial's lessons one after another (what the tree is, steering, looking around, watering with
// the hold icon over the soil, time away), the information popup with the tip of the day, and at
// the next start the rating prompt. No panel covers the tree's crown, in a wide or a tall window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ScreenshotRegions.h"
#include "engine/render/PngFile.h"

namespace {

namespace fs = std::filesystem;
using screenshot_test::Region;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The steps the log says were shown, in order.
std::vector<std::string> StepsShown(const std::string& log) {
    std::vector<std::string> steps;
    static const std::regex line(R"(\[Tutorial\]</b> </color>Showing step (\w+))");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) steps.push_back((*it)[1]);
    return steps;
}

struct Rect {
    int x0, y0, x1, y1; // pixels, y from the bottom
    bool Overlaps(const Region& r) const { return r.count && r.minX <= x1 && r.maxX >= x0 && r.minY <= y1 && r.maxY >= y0; }
};

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("verdane_first_start_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // Reminders go to the log: a test must not leave timers on the desktop of whoever runs it.
        // The rating is asked for a day earlier than authored, so the second start meets it.
        std::ofstream(dir_ / "data" / "services.json") << R"({"notifications": "log", "ratingPromptAfterTreeHours": 40})";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    std::string Run(const std::string& size, int frames, const std::string& script) {
        const fs::path file = dir_ / "script.txt", log = dir_ / "log.txt";
        std::ofstream(file) << script;
        const std::string cmd = "cd " + dir_.string() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                VERDANE_BINARY_DIR + "/verdane --frames " + std::to_string(frames) + " --dt 0.0333 --window " +
                                size + " --data-dir " + (dir_ / "data").string() + " --script " + file.string() + " 2> " +
                                log.string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << ReadText(log);
        return ReadText(log);
    }
    // The crown in a screenshot: the largest patch of foliage between the interface's bands.
    Region Crown(const std::string& name) {
        engine::Texture img;
        EXPECT_TRUE(engine::PngFile::Read((dir_ / name).string(), img)) << name;
        if (img.width() == 0) return {};
        return screenshot_test::LargestFoliagePatch(img, 130, img.height() - 120);
    }

    fs::path dir_;
};

// The first lesson, closed with Enter; then plant, and close each lesson with Enter as it comes
// (x is the middle of the window, where the plant button is).
std::string LessonsScript(int x, const std::string& tag) {
    const std::string at = std::to_string(x) + " 176\n";
    std::string s = "45 screenshot " + tag + "_first.png\n50 key-down return\n51 key-up return\n";
    s += "55 pointer-move " + at + "56 pointer-down " + at + "57 pointer-up " + at;
    const char* shots[] = {"arrows", "look", "water", "away"};
    for (int i = 0; i < 4; ++i) {
        const int frame = 200 + i * 70;
        s += std::to_string(frame) + " screenshot " + tag + "_" + shots[i] + ".png\n";
        s += std::to_string(frame + 10) + " key-down return\n" + std::to_string(frame + 11) + " key-up return\n";
    }
    return s + "490 screenshot " + tag + "_clear.png\n";
}

} // namespace

TEST_F(FirstStart, LessonsComeOneByOneBesideTheTreeAndTheNextStartAsksForARating) {
    const std::string script = LessonsScript(640, "wide") +
                               // the information button, left of the camera and menu buttons
                               "500 pointer-move 1052 660\n501 pointer-down 1052 660\n502 pointer-up 1052 660\n"
                               "530 screenshot wide_info.png\n";
    const std::string first = Run("1280x720", 531, script);
    EXPECT_EQ(StepsShown(first), (std::vector<std::string>{"FastGrowth", "MoveArrow", "LookAround", "CareForIt", "TimeAway"}))
        << "what the tree is, steering, looking around, watering, time away";
    EXPECT_TRUE(first.find("Information popup opened") != std::string::npos);
    EXPECT_TRUE(first.find("Notification 2 in 86400000 ms") != std::string::npos) << "reminders scheduled, to the log";

    // The panel sits left of the tree; the crown of the planted tree stays clear of it.
    const Region crown = Crown("wide_clear.png");
    ASSERT_GT(crown.count, 1000);
    const Rect panel{24, 180, 454, 540}; // the landscape placement of content/ui/outreach.json
    EXPECT_FALSE(panel.Overlaps(crown)) << "crown x " << crown.minX << ".." << crown.maxX;
    for (const char* shot : {"wide_arrows.png", "wide_water.png", "wide_away.png"}) {
        const Region shown = Crown(shot);
        EXPECT_GT(shown.count, crown.count * 8 / 10) << shot << ": the crown is still in sight with the panel up";
    }
    const Rect info{758, 160, 1256, 560}; // the information popup's landscape placement
    EXPECT_FALSE(info.Overlaps(crown));
    EXPECT_GT(Crown("wide_info.png").count, crown.count * 8 / 10);

    // The next start: the tree is two days old, so decorations are suggested and the rating follows.
    const std::string second = Run("1280x720", 120, "40 key-down return\n41 key-up return\n110 screenshot wide_rating.png\n");
    EXPECT_EQ(StepsShown(second), (std::vector<std::string>{"PlaceDecorations"}));
    EXPECT_TRUE(second.find("Rating prompt shown") != std::string::npos) << second;
}

TEST_F(FirstStart, InATallWindowThePanelsSitBelowTheCrown) {
    const std::string script = LessonsScript(360, "tall") + "500 pointer-move 492 1220\n501 pointer-down 492 1220\n"
                                                            "502 pointer-up 492 1220\n530 screenshot tall_info.png\n";
    const std::string log = Run("720x1280", 531, script);
    EXPECT_EQ(StepsShown(log).size(), 5u);
    const Region crown = Crown("tall_clear.png");
    ASSERT_GT(crown.count, 1000);
    EXPECT_FALSE((Rect{24, 226, 696, 476}).Overlaps(crown)) << "tutorial panel; crown y " << crown.minY << ".." << crown.maxY;
    EXPECT_FALSE((Rect{24, 226, 696, 566}).Overlaps(crown)) << "information popup";
    EXPECT_GT(Crown("tall_water.png").count, crown.count * 8 / 10);
    EXPECT_GT(Crown("tall_info.png").count, crown.count * 8 / 10);
}
