// Capture in the assembled garden, drawn through GL offscreen: the screenshot key leaves the
// controls out of the picture for that frame only, the GIF key records the catch-up playback for
// exactly its length, and the camera button leads to the photo mode of the screenshot state.
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <memory>

#include "GardenTestScene.h"
#include "app/CaptureAssembly.h"
#include "capture/GifRecorder.h"
#include "capture/Screenshot.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/gif/GifReader.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/TimeManager.h"
#include "ui/UIScreen.h"
#include "ui/UIState.h"
#include "ui/UIStateManager.h"

namespace {

// The window's size, which the saved screenshot must have too.
constexpr int kWidth = 640, kHeight = 360;

// Runs the garden with a real GL device and a folder of its own for the files it writes. The
// window comes first, then the device made from its GL functions, then the scene that is handed
// both device and files.
class CaptureAssembly : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a video driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::PlatformLog::Get().SetStderrEnabled(false);
        engine::WindowSettings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.vsync = false;
        // A skip here leaves SetUp at once and the test body does not run, but TearDown still
        // does, with no scene, no device and an empty root.
        if (!window.Open(ws)) GTEST_SKIP() << "no GL context: " << window.error();
        device = std::make_unique<engine::GlRenderDevice>(window.gles());
        // mkdtemp writes the folder's final name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/verdane-capture-app-XXXXXX";
        root = ::mkdtemp(name);
        files = std::make_unique<engine::DesktopFileSystem>(root);
        VerdaneApp::GardenOptions options;
        options.species = "Oak";
        options.unpaced = true;
        // The services receive plain pointers; the fixture keeps ownership of the files and the
        // device, so both must outlive the scene.
        garden = garden_test::OpenGarden(scene, resources, input, options, [this](engine::Scene& s) {
            s.Service<engine::PlatformServices>().SetFiles(files.get());
            s.Service<engine::RenderCapture>().SetDevice(device.get());
            window.FillScreen(s.screen());
        });
        Frames(3);
    }
    void TearDown() override {
        // The scene goes first because its services point at the device, and the device goes while
        // the window with its GL context is still open.
        scene.reset();
        device.reset();
        // Root is empty when SetUp was skipped, and then there is no folder to remove.
        if (!root.empty()) std::filesystem::remove_all(root);
    }
    void Frames(int n) { garden_test::StepFrames(*scene, input, n, &renderer, device.get()); }
    void Tap(engine::KeyCode key) {
        input.SetKey(key, true);
        Frames(1);
        // The release is only noted here; the scene sees it with the next Frames call, so a test
        // steps at least once more after a tap.
        input.SetKey(key, false);
    }
    std::unique_ptr<engine::Texture> Window() {
        auto image = std::make_unique<engine::Texture>();
        device->ReadPixels(nullptr, *image);
        return image;
    }
    // Mean brightness where the tool bar sits (bottom centre), on pictures with rows bottom to top.
    static double ToolbarBrightness(const engine::Texture& image) {
        const int w = image.width(), h = image.height();
        double sum = 0;
        int n = 0;
        // Row 0 is the bottom one, so small y is the foot of the picture. At 640 x 360 this covers
        // rows 14 to 53 and columns 268 to 370.
        for (int y = h * 4 / 100; y < h * 15 / 100; ++y)
            for (int x = w * 42 / 100; x < w * 58 / 100; ++x, ++n) {
                const engine::Color32 c = image.GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        return n ? sum / n : 0.0;
    }

    // Members are destroyed from the last to the first, so the window, declared first, outlives
    // everything that draws through it.
    engine::SdlWindow window;
    std::unique_ptr<engine::GlRenderDevice> device;
    std::string root;
    std::unique_ptr<engine::DesktopFileSystem> files;
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    engine::SceneRenderer renderer;
    VerdaneApp::GardenScene garden;
};

TEST_F(CaptureAssembly, ScreenshotKeyLeavesTheControlsOutOfThatFrameOnly) {
    garden.hud.hud.fastGrowthButton->Press();
    // Long enough for the three seconds of catch-up, 90 frames at 30 a second, to end before
    // brightness is measured.
    Frames(100);
    const double withControls = ToolbarBrightness(*Window());
    // Some of the listed objects may be hidden already, so each is compared with its own state
    // before the shot, not with being shown.
    std::vector<bool> shownBefore;
    for (const auto& listed : garden.capture.screenshot->toHideForScreenshot)
        shownBefore.push_back(listed.Get() && listed.Get()->activeSelf());
    Tap(engine::KeyCode::F12);
    Frames(1);
    for (size_t i = 0; i < shownBefore.size(); ++i) {
        engine::SceneObject* o = garden.capture.screenshot->toHideForScreenshot[i].Get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->activeSelf(), shownBefore[i]) << o->name() << " is as it was, the next frame";
    }
    Frames(15); // the flash is over
    const double nextFrame = ToolbarBrightness(*Window());
    // The picture is written by a background job; the file can be read only once the queue has run
    // empty.
    scene->Service<engine::BackgroundJobs>().Drain();
    const std::string file = garden.capture.screenshot->LastFile();
    ASSERT_FALSE(file.empty());
    engine::Texture picture;
    ASSERT_TRUE(engine::PngFile::Read(file, picture));
    EXPECT_EQ(picture.width(), kWidth);
    EXPECT_EQ(picture.height(), kHeight);
    const double captured = ToolbarBrightness(picture);
    // Brightness runs from 0 to 255. The bar must make a difference of more than 40 to the
    // picture, while the screen before and after may differ by 3 at most.
    EXPECT_GT(withControls, captured + 40) << "the light tool bar is not in the picture";
    EXPECT_NEAR(nextFrame, withControls, 3) << "and on screen again";
    ASSERT_NE(garden.capture.screenshot->screenShotStorage, nullptr);
    EXPECT_EQ(garden.capture.screenshot->screenShotStorage->width(), kWidth);
}

TEST_F(CaptureAssembly, GifKeyRecordsTheCatchUpPlaybackForItsLength) {
    Verdane::TimeManager* clock = garden.clock;
    ASSERT_EQ(clock->oGrowthMode, Verdane::GrowthMode::Paused) << "a new tree waits behind the button";
    std::string saved;
    // The callback writes into a local of this test, so the recording has to be finished before
    // the test returns.
    garden.capture.recorder->onSaved = [&saved](const std::string& path) { saved = path; };
    Tap(engine::KeyCode::F10);
    Frames(1);
    EXPECT_EQ(clock->oGrowthMode, Verdane::GrowthMode::FastGrowth);
    EXPECT_TRUE(garden.capture.recorder->IsRecording());
    // Three seconds at 30 frames are 90, and five more let the playback end and the recorder stop
    // by itself.
    Frames(static_cast<int>(clock->fFastGrowthPeriod * 30) + 5);
    EXPECT_EQ(clock->oGrowthMode, Verdane::GrowthMode::Normal);
    EXPECT_FALSE(garden.capture.recorder->IsRecording());
    // Waits for the file to be complete; the path in saved is checked only after this.
    garden.capture.recorder->FinishWriting();
    ASSERT_FALSE(saved.empty());
    std::optional<engine::GifFile> gif = engine::ReadGifFile(saved);
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->width, 480);
    EXPECT_EQ(gif->height, 320);
    EXPECT_NEAR(static_cast<int>(gif->frames.size()), 45, 1) << "one frame per 66 ms of three seconds";
    int total = 0;
    for (int d : gif->delays) total += d;
    // GIF delays are in hundredths of a second, so 300 is three seconds; 45 frames of 66 ms come
    // to 297.
    EXPECT_NEAR(total, 300, 8);
    // The tree grew during the recording: the last frame differs from the first.
    long long diff = 0;
    // Sums the differences of all colour bytes, 480 x 320 x 4 of them; two equal pictures would
    // give 0.
    for (size_t i = 0; i < gif->frames.front().rgba.size(); ++i) diff += std::abs(gif->frames.front().rgba[i] - gif->frames.back().rgba[i]);
    EXPECT_GT(diff, 10000);
}

TEST_F(CaptureAssembly, CameraButtonOpensThePhotoModeAndBackReturnsToPlay) {
    garden.hud.hud.fastGrowthButton->Press();
    // The new tree's catch-up is played to its end first, so the photo mode is opened from
    // ordinary play.
    Frames(100);
    Verdane::UIStateManager* states = garden.hud.states;
    ASSERT_NE(garden.capture.photoButton, nullptr);
    garden.capture.photoButton->Press();
    // The panels need some frames to change over before their interactable state is settled; the
    // way back below waits just as long.
    Frames(15);
    ASSERT_NE(states->CurrentState(), nullptr);
    EXPECT_EQ(states->CurrentState()->StateName(), Verdane::UIStates::Screenshot);
    EXPECT_TRUE(garden.capture.photoPanel->IsInteractable());
    EXPECT_FALSE(garden.hud.hud.inGamePanel->IsInteractable()) << "the tools step aside for the picture";
    input.SetKey(engine::KeyCode::Escape, true); // back, as the phone's back key
    Frames(1);
    input.SetKey(engine::KeyCode::Escape, false);
    Frames(15);
    EXPECT_EQ(states->CurrentState()->StateName(), Verdane::UIStates::InGameGrow);
    EXPECT_FALSE(garden.capture.photoPanel->IsInteractable());
}

} // namespace
