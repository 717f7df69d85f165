// Sixty days of a tree through the real game: each day passed with the debug swipe, played back
// with the catch-up button and watered with the pour key, then the garden drawn offscreen. Left
// unsteered the tree stays a compact bonsai inside the default view; steered on a few days with
// the keys it is visibly shaped by the steering. The pictures are kept in the temporary folder as
// verdane_sixty_days_*.png. Also a player's hands on the real game: steering by the guide's
// handle, removing a branch by holding it, pulling a weed, and placing, dragging, turning,
// resizing and removing decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "ScreenshotRegions.h"
#include "engine/math/Vector3.h"
#include "engine/render/PngFile.h"

namespace {

namespace fs = std::filesystem;
using screenshot_test::Region;

constexpr int kDays = 60;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the tree reaches: the farthest node from the seed and the widest from the trunk's axis.
struct Reach {
    float farthest = 0.0f, widest = 0.0f, highest = 0.0f;
    int branches = 0;
};

Reach TreeReach(const fs::path& a_saves) {
    Reach r;
    for (const auto& e : fs::directory_iterator(a_saves)) {
        if (e.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        if (!doc.load_file(e.path().c_str())) continue;
        for (pugi::xpath_node seg : doc.select_nodes("//SubSegment|//Segment")) (void)seg, ++r.branches;
        for (pugi::xpath_node n : doc.select_nodes("//Node/Position")) {
            const float x = n.node().child("x").text().as_float(), y = n.node().child("y").text().as_float(),
                        z = n.node().child("z").text().as_float();
            r.farthest = std::max(r.farthest, std::sqrt(x * x + y * y + z * z));
            r.widest = std::max(r.widest, std::sqrt(x * x + z * z));
            r.highest = std::max(r.highest, y);
        }
    }
    return r;
}

// The growth direction of the first branch named a_sId in the slot's document (names repeat
// under different parents; the first is the trunk's), and the count of nodes.
struct BranchView {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int nodes = 0;
};

BranchView BranchOf(const fs::path& a_saves, const std::string& a_sId) {
    BranchView v;
    for (const auto& e : fs::directory_iterator(a_saves)) {
        if (e.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        if (!doc.load_file(e.path().c_str())) continue;
        v.nodes += static_cast<int>(doc.select_nodes("//Node").size());
        for (pugi::xpath_node b : doc.select_nodes("//*[TreeObjectID]")) {
            if (b.node().child("TreeObjectID").text().as_string() != a_sId) continue;
            const pugi::xml_node d = b.node().child("GrowthDirection");
            v.x = d.child("x").text().as_float(), v.y = d.child("y").text().as_float(), v.z = d.child("z").text().as_float();
            break;
        }
    }
    return v;
}

class SixtyDays : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("verdane_sixty_days_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(Data());
        // Reminders go to the log, and no rating prompt comes within these days.
        std::ofstream(Data() / "services.json") << R"({"notifications": "log", "ratingPromptAfterTreeHours": 100000})";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path Data() const { return dir_ / "data"; }

    void Run(const std::string& a_sArgs, const std::string& a_sScript = {}) {
        std::string cmd = "cd " + dir_.string() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          VERDANE_BINARY_DIR + "/verdane --dt 0.0333 --seed 5 --data-dir " + Data().string() + " " + a_sArgs;
        if (!a_sScript.empty()) {
            std::ofstream(dir_ / "script.txt") << a_sScript;
            cmd += " --script " + (dir_ / "script.txt").string();
        }
        cmd += " 2> " + (dir_ / "log.txt").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << ReadText(dir_ / "log.txt");
    }

    std::vector<std::string> Settings() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadText(Data() / "settings.bns"));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    void WriteSettings(const std::vector<std::string>& a_lines) const {
        std::ofstream out(Data() / "settings.bns");
        for (const std::string& l : a_lines) out << l << "\n";
    }
    void DebugControls(bool a_bOn) const {
        std::vector<std::string> lines = Settings();
        if (lines.size() > 8) lines[8] = a_bOn ? "True" : "False";
        WriteSettings(lines);
    }

    // A player who has seen the lessons and the popups, with the debug controls and no idle fade.
    void SeasonedPlayer() {
        Run("--headless --frames 2");
        std::vector<std::string> lines = Settings();
        ASSERT_EQ(lines.size(), 18u);
        std::string steps;
        const nlohmann::json tutorial = nlohmann::json::parse(ReadText(fs::path(VERDANE_SOURCE_DIR) / "content/tutorial/steps.json"));
        for (const auto& s : tutorial["steps"]) steps += s["name"].get<std::string>() + "[T]";
        lines[8] = "True";                        // debug controls, for the day-passing swipe
        lines[13] = steps;                        // lessons seen
        lines[15] = "False";                      // no idle fade
        lines[17] = "FirstWeek[P]FirstMonth[P]";  // popups seen
        WriteSettings(lines);
    }

    // Each day: the debug swipe from the left tenth to the right, the catch-up button, the water
    // tool's pour key held for seven seconds; a_fnSteer adds keys on some days.
    static std::string Days(const std::function<std::string(int, int)>& a_fnSteer = {}) {
        std::ostringstream s;
        s << "3 pointer-move 640 176\n4 pointer-down 640 176\n5 pointer-up 640 176\n";
        int f = 110;
        for (int day = 1; day <= kDays; ++day) {
            s << f << " pointer-move 40 600\n" << f + 1 << " pointer-down 40 600\n" << f + 2 << " pointer-move 640 600\n"
              << f + 3 << " pointer-move 1240 600\n" << f + 4 << " pointer-up 1240 600\n";
            s << f + 8 << " pointer-move 640 176\n" << f + 9 << " pointer-down 640 176\n" << f + 10 << " pointer-up 640 176\n";
            f += 110;
            s << f << " key-down 3\n" << f + 1 << " key-up 3\n" << f + 2 << " key-down p\n" << f + 212 << " key-up p\n"
              << f + 214 << " key-down 1\n" << f + 215 << " key-up 1\n";
            f += 220;
            if (a_fnSteer) {
                const std::string keys = a_fnSteer(day, f);
                if (!keys.empty()) {
                    s << keys;
                    f += 40;
                }
            }
        }
        return s.str();
    }
    static int FramesOf(const std::string& a_sScript) {
        int last = 0;
        std::istringstream in(a_sScript);
        for (std::string l; std::getline(in, l);) last = std::max(last, std::atoi(l.c_str()));
        return last + 5;
    }

    // Grown with the script, then drawn in a wide and a tall window at the default view.
    Region GrowAndDraw(const std::string& a_sScript, const std::string& a_sTag) {
        SeasonedPlayer();
        Run("--headless --frames " + std::to_string(FramesOf(a_sScript)), a_sScript);
        DebugControls(false); // their panel would cover part of the picture
        Run("--frames 40 --window 720x1280 --screenshot " + (dir_ / (a_sTag + "_tall.png")).string());
        Run("--frames 40 --window 1280x720 --screenshot " + (dir_ / (a_sTag + "_wide.png")).string());
        // The pictures outlive the run's folder, for looking at.
        for (const char* shape : {"_wide.png", "_tall.png"})
            fs::copy_file(dir_ / (a_sTag + shape), fs::temp_directory_path() / ("verdane_sixty_days_" + a_sTag + shape),
                          fs::copy_options::overwrite_existing);
        engine::Texture img;
        EXPECT_TRUE(engine::PngFile::Read((dir_ / (a_sTag + "_wide.png")).string(), img));
        return img.width() ? screenshot_test::LargestFoliagePatch(img, 0, img.height()) : Region{};
    }

    fs::path dir_;
};

TEST_F(SixtyDays, LeftAloneTheTreeStaysABonsaiInsideTheDefaultView) {
    const Region crown = GrowAndDraw(Days(), "unsteered");
    const Reach reach = TreeReach(Data() / "Saves");
    std::printf("60 days unsteered: %d branches, farthest node %.1f, widest %.1f, highest %.1f; crown x %d..%d y %d..%d\n",
                reach.branches, reach.farthest, reach.widest, reach.highest, crown.minX, crown.maxX, crown.minY, crown.maxY);
    EXPECT_GE(reach.branches, 5) << "a crown of branches, not a bare stick";
    EXPECT_LT(reach.highest, 60.0f) << "no column: the trunk ends near the end of its curve";
    EXPECT_LT(reach.farthest, 80.0f);
    ASSERT_GT(crown.count, 1500) << "a crown that reads at the default zoom";
    // Inside the view and clear of the interface's bands at the top and bottom.
    EXPECT_GT(crown.minX, 40);
    EXPECT_LT(crown.maxX, 1240);
    EXPECT_GT(crown.minY, 130);
    EXPECT_LT(crown.maxY, 720 - 110);
}

TEST_F(SixtyDays, SteeredOnAFewDaysTheTreeIsShapedByTheSteering) {
    // The trunk leant and lifted early; two side branches swung out and lifted later.
    auto steer = [](int day, int f) -> std::string {
        auto press = [](int at, const char* key) {
            return std::to_string(at) + " key-down " + key + "\n" + std::to_string(at + 1) + " key-up " + key + "\n";
        };
        std::string s;
        if (day == 2) {
            s += press(f, "n");
            for (int i = 0; i < 3; ++i) s += press(f + 4 + 3 * i, "down");
        } else if (day == 6 || day == 12) {
            for (int i = 0; i < (day == 6 ? 2 : 3); ++i) s += press(f + 3 * i, "n");
            for (int i = 0; i < 4; ++i) s += press(f + 12 + 3 * i, day == 6 ? "left" : "right");
        } else {
            return {};
        }
        return s + press(f + 34, "1"); // the grow tool again lets the branch go
    };
    const Region crown = GrowAndDraw(Days(steer), "steered");
    const Reach reach = TreeReach(Data() / "Saves");
    std::printf("60 days steered: %d branches, farthest node %.1f, widest %.1f, highest %.1f; crown x %d..%d y %d..%d\n",
                reach.branches, reach.farthest, reach.widest, reach.highest, crown.minX, crown.maxX, crown.minY, crown.maxY);
    EXPECT_GT(reach.farthest, 80.0f) << "steered branches reach further than an unsteered tree ever does";
    EXPECT_GT(reach.widest, 35.0f) << "and lean out from the trunk's axis";
    EXPECT_GT(crown.count, 1500);
}

// A player's hands through the real game at 1280x720: a press on the crown selects the trunk and
// its guide's handle, dragged to the right, points its growth there (the picture of the guide
// with its arrow is kept as verdane_hands_guide.png); at the next start the prune tool's hold on
// a side branch removes it with all it carries.
TEST_F(SixtyDays, APlayerSteersTheTrunkByItsHandleAndRemovesABranchByHoldingIt) {
    SeasonedPlayer();
    DebugControls(false); // their panel would take the presses
    const std::string guide = (fs::temp_directory_path() / "verdane_hands_guide.png").string();
    Run("--frames 215 --window 1280x720",
        "3 pointer-move 640 176\n4 pointer-down 640 176\n5 pointer-up 640 176\n"
        // The crown of the two-day tree, then the handle above it, dragged right and a little down.
        "160 pointer-move 640 440\n161 pointer-down 640 440\n163 pointer-up 640 440\n"
        "175 pointer-move 640 600\n176 pointer-down 640 600\n178 pointer-move 670 595\n180 pointer-move 700 590\n"
        "182 pointer-move 740 585\n184 pointer-move 780 580\n186 pointer-move 820 575\n188 pointer-move 860 570\n"
        "190 screenshot " + guide + "\n192 pointer-up 860 570\n"
        // The grow tool again lets the branch go, and the deselection saves.
        "200 key-down 1\n201 key-up 1\n");
    const BranchView steered = BranchOf(Data() / "Saves", "Branch1");
    std::printf("trunk growth direction after steering (%.2f, %.2f, %.2f), %d nodes\n", steered.x, steered.y, steered.z,
                steered.nodes);
    EXPECT_GT(steered.x, 0.5f) << "the trunk heads to the right, where the handle went";
    EXPECT_LT(steered.y, 0.8f) << "no longer straight up";

    // The prune tool by its key; the side branch that leaves the trunk low on the right.
    Run("--frames 150 --window 1280x720",
        "20 key-down 2\n21 key-up 2\n40 pointer-move 662 432\n41 pointer-down 662 432\n"
        "100 pointer-up 662 432\n");
    const BranchView cut = BranchOf(Data() / "Saves", "Branch1");
    std::printf("nodes before the hold %d, after %d\n", steered.nodes, cut.nodes);
    EXPECT_LT(cut.nodes, steered.nodes) << "the held branch is gone";
    EXPECT_GT(cut.nodes, steered.nodes / 3) << "and the trunk with the rest stays";
}

// The slot's document with its weeds and decorations replaced: weeds and a placed decoration land at
// random spots, so the run sets its own where a script can reach them.
void SetWeedsAndDecorations(const fs::path& a_saves, const std::string& a_sWeeds, const std::string& a_sDecorations) {
    for (const auto& e : fs::directory_iterator(a_saves)) {
        if (e.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(e.path().c_str()));
        pugi::xml_node root = doc.document_element();
        for (const char* name : {"Weeds", "Decorations"}) {
            pugi::xml_node old = root.child(name);
            ASSERT_TRUE(old) << name;
            pugi::xml_document fresh;
            ASSERT_TRUE(fresh.load_string((name == std::string("Weeds") ? a_sWeeds : a_sDecorations).c_str()));
            root.insert_copy_after(fresh.document_element(), old);
            root.remove_child(old);
        }
        ASSERT_TRUE(doc.save_file(e.path().c_str()));
    }
}

struct Placed {
    std::string pack;
    float scale = 0.0f, x = 0.0f, z = 0.0f, yaw = 0.0f;
};

std::vector<Placed> DecorationsIn(const fs::path& a_saves, std::vector<engine::Vector3>& a_weeds) {
    std::vector<Placed> out;
    for (const auto& e : fs::directory_iterator(a_saves)) {
        if (e.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        if (!doc.load_file(e.path().c_str())) continue;
        for (pugi::xpath_node n : doc.select_nodes("//DecorationSlot")) {
            const pugi::xml_node d = n.node();
            out.push_back({d.child("DecorationPack").text().as_string(), d.child("DecorationScaleMultipler").text().as_float(),
                           d.child("DecorationPosition").child("x").text().as_float(),
                           d.child("DecorationPosition").child("z").text().as_float(),
                           d.child("DecorationRotation").child("y").text().as_float()});
        }
        for (pugi::xpath_node n : doc.select_nodes("//WeedSlot/WeedPosition"))
            a_weeds.push_back({n.node().child("x").text().as_float(), 0.0f, n.node().child("z").text().as_float()});
    }
    return out;
}

// The rest of a player's hands at 1280x720, on a two-day tree with a weed at the front left, a
// boulder at the front right and a lantern at the back left: the weed is held and pulled up until
// it comes out; the boulder is held until the panel opens, dragged towards the tree, turned half
// way and made as big as it goes, then kept with Done; the lantern is held and removed with the
// panel's Remove; the catalogue's first card is placed. The decorated pot is kept as
// verdane_hands_decorated.png.
TEST_F(SixtyDays, APlayerPullsAWeedAndPlacesDragsTurnsResizesAndRemovesDecorations) {
    SeasonedPlayer();
    DebugControls(false);
    Run("--headless --frames 150", "3 pointer-move 640 176\n4 pointer-down 640 176\n5 pointer-up 640 176\n");
    auto slot = [](const char* pack, int x, int z) {
        return std::string("<DecorationSlot><DecorationPack>") + pack +
               "</DecorationPack><DecorationScaleMultipler>0.5</DecorationScaleMultipler><DecorationPosition><x>" +
               std::to_string(x) + "</x><y>0</y><z>" + std::to_string(z) +
               "</z></DecorationPosition><DecorationRotation><x>0</x><y>0</y><z>0</z></DecorationRotation></DecorationSlot>";
    };
    SetWeedsAndDecorations(Data() / "Saves",
                           "<Weeds><WeedSlot><WeedType>Clover</WeedType><WeedPosition><x>-55</x><y>0.8</y><z>-45</z></WeedPosition>"
                           "<WeedRotation><x>0</x><y>0</y><z>0</z></WeedRotation><WeedScale><x>1</x><y>1</y><z>1</z></WeedScale>"
                           "<MaxScale>1</MaxScale><TimeToMax>100000</TimeToMax></WeedSlot></Weeds>",
                           "<Decorations>" + slot("MossyBoulder", 60, -40) + slot("StoneLantern", -70, 30) + "</Decorations>");
    const std::string picture = (fs::temp_directory_path() / "verdane_hands_decorated.png").string();
    std::ostringstream script;
    auto drag = [&script](int frame, int x0, int y0, int x1, int y1, int holdFrames, int steps) {
        script << frame << " pointer-move " << x0 << " " << y0 << "\n" << frame + 1 << " pointer-down " << x0 << " " << y0 << "\n";
        const int start = frame + 1 + holdFrames;
        for (int i = 1; i <= steps; ++i)
            script << start + 2 * i << " pointer-move " << x0 + (x1 - x0) * i / steps << " " << y0 + (y1 - y0) * i / steps << "\n";
        script << start + 2 * steps + 3 << " pointer-up " << x1 << " " << y1 << "\n";
    };
    drag(50, 480, 373, 487, 480, 20, 8);    // the weed, held, then pulled up past 20 units
    drag(110, 810, 382, 750, 400, 20, 6);   // the boulder, taken, then dragged
    drag(170, 1042, 435, 1136, 435, 0, 3);  // the panel's turn slider to half way
    drag(190, 1130, 375, 1240, 375, 0, 2);  // and its size slider to the end
    drag(205, 1147, 303, 1147, 303, 0, 0);  // Done
    drag(220, 474, 440, 474, 440, 20, 0);   // the lantern, taken
    drag(260, 1056, 231, 1056, 231, 0, 0);  // Remove
    drag(280, 845, 72, 845, 72, 0, 0);      // the decorate button
    drag(310, 640, 82, 640, 82, 0, 0);      // the first card's Place
    script << "345 screenshot " << picture << "\n";
    Run("--frames 350 --window 1280x720", script.str());

    std::vector<engine::Vector3> weeds;
    const std::vector<Placed> placed = DecorationsIn(Data() / "Saves", weeds);
    for (const engine::Vector3& w : weeds)
        EXPECT_GT(engine::Vector3::Distance(w, {-55, 0, -45}), 5.0f) << "the pulled weed is out";
    auto find = [&placed](const std::string& pack) {
        const auto it = std::find_if(placed.begin(), placed.end(), [&pack](const Placed& p) { return p.pack == pack; });
        return it == placed.end() ? std::optional<Placed>{} : std::optional<Placed>{*it};
    };
    const std::optional<Placed> boulder = find("MossyBoulder");
    ASSERT_TRUE(boulder);
    std::printf("boulder at (%.1f, %.1f), turned %.0f, size %.2f; %zu decorations\n", boulder->x, boulder->z, boulder->yaw,
                boulder->scale, placed.size());
    EXPECT_GT(std::hypot(boulder->x - 60.0f, boulder->z + 40.0f), 15.0f) << "dragged";
    EXPECT_GT(boulder->yaw, 120.0f) << "turned about half way round";
    EXPECT_LT(boulder->yaw, 260.0f);
    EXPECT_GT(boulder->scale, 0.9f) << "made as big as it goes";
    EXPECT_FALSE(find("StoneLantern")) << "removed";
    EXPECT_EQ(placed.size(), 2u) << "the boulder and the one placed from the catalogue";
}

} // namespace
