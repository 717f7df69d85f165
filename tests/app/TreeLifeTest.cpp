// The tree's life in the assembled garden: a snapshot for each day it reaches and after a cut, gone
// with its slot, and the time-lapse filmed from it through GL offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GardenTestScene.h"
#include "app/TimeLapse.h"
#include "capture/TreeHistory.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/gif/GifReader.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeDocumentReader.h"
#include "persistence/TreeSnapshots.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace {

// Tests a garden scene running on a real temporary folder named after the process id, so parallel
// runs stay apart. The scene writes its snapshots there, and the tests read them back through the
// same file system to see which days were kept and how long the trunk was. Stepping frames also
// drains the background jobs, which is why a test can look at the disk straight afterwards. The
// time-lapse test closes the scene and films from the folder it leaves behind.
class TreeLife : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformLog::Get().SetStderrEnabled(false);
        root = (std::filesystem::temp_directory_path() / ("verdane_tree_life_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        files = std::make_unique<engine::DesktopFileSystem>(root);
    }
    void TearDown() override {
        // The scene holds a plain pointer to the file system, so it goes first, while both that
        // and the folder still exist.
        scene.reset();
        std::filesystem::remove_all(root);
    }
    void OpenGarden() {
        VerdaneApp::GardenOptions options;
        options.species = "Oak";
        garden = garden_test::OpenGarden(scene, resources, input, options,
                                         [this](engine::Scene& s) { s.Service<engine::PlatformServices>().SetFiles(files.get()); });
        Frames(2);
    }
    void Frames(int n) {
        garden_test::StepFrames(*scene, input, n);
        scene->Service<engine::BackgroundJobs>().Drain(); // compressed snapshots are written
    }
    // Plays back the growth that waits behind the button.
    void CatchUp() {
        garden.hud.hud.fastGrowthButton->Press();
        // Thirty frames for each second of the playback period, plus ten spare: a period of 3
        // would give 100 frames.
        Frames(static_cast<int>(garden.clock->fFastGrowthPeriod * 30) + 10);
    }
    std::string Folder() const { return garden.capture.history->CurrentFolder(); }
    // Takes the day's file from bytes through decompressed text and XML to a tree; a failure at
    // any step gives -1, which no real trunk can have.
    int TrunkNodesOnDay(int day) {
        auto bytes = files->ReadAllBytes(Folder() + "/" + Verdane::TreeSnapshots::FileName(day));
        auto text = bytes ? Verdane::TreeSnapshots::Decompress(*bytes) : std::nullopt;
        if (!text) return -1;
        pugi::xml_document doc;
        if (!Verdane::TreeDocumentReader::ParseXml({reinterpret_cast<const uint8_t*>(text->data()), text->size()}, doc)) return -1;
        auto tree = Verdane::TreeDocumentReader::Read(doc, {});
        return tree ? tree->RootNodeCount() : -1;
    }

    std::string root;
    std::unique_ptr<engine::DesktopFileSystem> files;
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    // Filled for the current scene, so it is of no use after scene.reset(); the time-lapse test
    // takes its snapshot count before that.
    VerdaneApp::GardenScene garden;
};

TEST_F(TreeLife, EveryDayAndEveryCutIsKeptAndTheHistoryGoesWithItsSlot) {
    OpenGarden();
    CatchUp();
    ASSERT_FALSE(Folder().empty());
    EXPECT_EQ(Verdane::TreeSnapshots::Days(*files, Folder()), (std::vector<int>{0, 1, 2})) << "planted, then two days played back";
    const int before = TrunkNodesOnDay(2);
    // The cut below takes the trunk's last node, so the trunk must first have outgrown the stretch
    // that cannot be cut.
    ASSERT_GT(before, Verdane::TreeManager::kTrunkUncuttableNodes);

    Verdane::Branch* trunk = Verdane::TreeManager::Instance()->Branches().front();
    Verdane::TreeManager::Instance()->DeleteHeldBranch(trunk->nNodes.back().get());
    Frames(10);
    EXPECT_EQ(Verdane::TreeSnapshots::Days(*files, Folder()).size(), 3u) << "the cut replaced the day's snapshot";
    EXPECT_LT(TrunkNodesOnDay(2), before);

    // Seven days on top of day 2 end at day 9, and days 0 to 9 make ten snapshots. The skipped
    // time has to be played back by CatchUp.
    garden.clock->DebugSkipHours(24 * 7);
    Frames(2);
    CatchUp();
    const std::vector<int> days = Verdane::TreeSnapshots::Days(*files, Folder());
    EXPECT_EQ(days.back(), 9);
    EXPECT_EQ(days.size(), 10u) << "one a day";

    // Folder() asks the live history, so the path is kept before its slot is deleted.
    const std::string folder = Folder();
    Verdane::SaveSlots::Instance()->DeleteSlot(0);
    EXPECT_FALSE(files->Exists(folder));
}

TEST_F(TreeLife, TimeLapseFilmsEverySnapshotInOrderIntoAGifAndAContactSheet) {
    OpenGarden();
    CatchUp();
    // Days 0 to 2 are there already; four more reach day 6, which makes seven snapshots.
    garden.clock->DebugSkipHours(24 * 4);
    Frames(2);
    CatchUp();
    const size_t snapshots = Verdane::TreeSnapshots::Days(*files, Folder()).size();
    ASSERT_EQ(snapshots, 7u);
    scene.reset(); // one garden at a time in a process

    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindow window;
    engine::WindowSettings ws;
    ws.width = 160;
    ws.height = 100;
    ws.vsync = false;
    if (!window.Open(ws)) GTEST_SKIP() << "no GL context: " << window.error();
    auto device = std::make_unique<engine::GlRenderDevice>(window.gles());
    VerdaneApp::TimeLapseJob job;
    job.dataDir = root;
    job.contentDir = VERDANE_CONTENT_DIR;
    job.minFrames = 14; // two frames a snapshot
    int lastDone = 0, total = 0;
    const VerdaneApp::TimeLapseResult r = VerdaneApp::RenderTimeLapse(job, *device, [&](int done, int all) {
        // Progress must start at 1 and rise by one each call, with no frame skipped or reported
        // twice.
        EXPECT_EQ(done, lastDone + 1);
        lastDone = done;
        total = all;
    });
    device.reset();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.snapshots, 7);
    EXPECT_EQ(r.frames, 14);
    EXPECT_EQ(total, 14);
    std::optional<engine::GifFile> gif = engine::ReadGifFile(r.gif);
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->width, 480);
    EXPECT_EQ(gif->height, 320);
    EXPECT_EQ(gif->loopCount, 0);
    ASSERT_EQ(gif->frames.size(), 14u);
    EXPECT_EQ(gif->delays.back(), 200) << "the grown tree holds before the loop starts again";
    long long diff = 0;
    // Sums the byte differences between the first and last frame. At 480 by 320 with four bytes a
    // pixel that is 614,400 bytes, so the threshold asks for an average of about 0.16 a byte.
    for (size_t i = 0; i < gif->frames.front().rgba.size(); ++i) diff += std::abs(gif->frames.front().rgba[i] - gif->frames.back().rgba[i]);
    EXPECT_GT(diff, 100000) << "the tree grew and the camera turned";
    engine::Texture sheet;
    ASSERT_TRUE(engine::PngFile::Read(r.sheet, sheet));
    // Tiles of 240 by 160 with 8 pixels between and around them: six columns give 1496 across, and
    // the seventh tile opens a second row, giving 344 down.
    EXPECT_EQ(sheet.width(), 6 * (240 + 8) + 8);
    EXPECT_EQ(sheet.height(), 2 * (160 + 8) + 8) << "seven tiles in rows of six";
}

} // namespace
