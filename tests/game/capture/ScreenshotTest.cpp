// Screenshots and the share component headless: which objects step aside for exactly the captured
// frame, the files and their names, and what sharing writes and asks of the desktop.
#include "CaptureFixture.h"

#include <fstream>

#include "capture/ScreenFlash.h"
#include "capture/Screenshot.h"
#include "capture/ScreenshotShare.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using capture_test::CaptureFixture;

// A scene with a second camera for the shot and two listed objects, one of which a test destroys.
// The member gone is created by its initialiser, before SetUp runs, so the base fixture must have
// its scene ready on construction.
class ScreenshotTest : public CaptureFixture {
protected:
    void SetUp() override {
        CaptureFixture::SetUp();
        engine::SceneObject* o = scene->CreateObject("Screenshot");
        screenshotCamera = o->AddComponent<engine::Camera>();
        shot = o->AddComponent<TarnwickCore::Screenshot>();
        toolbar = scene->CreateObject("Toolbar");
        shot->toHideForScreenshot = {toolbar, gone};
        // Saved paths are collected here; they arrive only after DrainJobs, because the file is
        // written by a job.
        shot->onSaved = [this](const std::string& p) { saved.push_back(p); };
        Frame(0.033f); // the device learns the window's size
    }

    TarnwickCore::Screenshot* shot = nullptr;
    engine::Camera* screenshotCamera = nullptr;
    engine::SceneObject* toolbar = nullptr;
    engine::SceneObject* gone = scene->CreateObject("DestroyedBeforeTheCapture");
    std::vector<std::string> saved;
};

TEST_F(ScreenshotTest, ListedObjectsAreHiddenForTheCapturedFrameOnlyAndTheViewIsKept) {
    // The destroyed object stays in the list of objects to hide, so the capture has to cope with
    // an entry that no longer exists. The frame lets the destruction take effect.
    scene->Destroy(gone);
    Frame(0.033f);
    // Position and field of view are changed after the set-up, so the shot can only match if it
    // copies them from the main camera at the time of the capture.
    mainCamera->transform()->SetPosition({3, 4, 5});
    mainCamera->fieldOfView = 40;
    shot->TestScreenshot();
    EXPECT_FALSE(toolbar->activeSelf()) << "hidden from the moment of the request";
    EXPECT_EQ(shot->screenShotStorage, nullptr) << "the image only exists once the frame was drawn";
    EXPECT_FALSE(screenshotCamera->enabled()) << "renders on demand only";
    // The frame is run in its separate parts here, because the toolbar has to be checked between
    // drawing and the end of the frame, where Frame offers no way in.
    scene->BeginFrame(0.033f);
    renderer.Render(*scene, device);
    EXPECT_FALSE(toolbar->activeSelf()) << "the captured frame is drawn without it";
    scene->EndFrame(); // the capture runs here
    EXPECT_TRUE(toolbar->activeSelf()) << "back for the next frame";
    ASSERT_NE(shot->screenShotStorage, nullptr);
    EXPECT_EQ(shot->screenShotStorage->width(), scene->screen().width);
    // Pixel (5, 5) lies near a corner, where the main camera's background colour is expected.
    EXPECT_EQ(shot->screenShotStorage->GetPixel(5, 5), engine::Color32::FromColor(mainCamera->backgroundColor))
        << "the second camera drew the main camera's view";
    EXPECT_EQ(screenshotCamera->fieldOfView, 40);
    EXPECT_FALSE(screenshotCamera->enabled());
    DrainJobs();
    ASSERT_EQ(saved.size(), 1u);
    engine::Texture png;
    // Reading the file back proves that a complete image was written, not merely that a path was
    // reported.
    ASSERT_TRUE(engine::PngFile::Read(saved[0], png));
    EXPECT_EQ(png.width(), scene->screen().width);
}

// A listed panel that was already closed (the information popup, say) must not open with the shot.
TEST_F(ScreenshotTest, AListedObjectAlreadyHiddenStaysHiddenAfterTheCapture) {
    engine::SceneObject* closedPanel = scene->CreateObject("ClosedPanel");
    closedPanel->SetActive(false);
    // The panel is off before the request. The shot must therefore remember which objects it
    // switched off itself, instead of switching on the whole list afterwards.
    shot->toHideForScreenshot.push_back(closedPanel);
    shot->TestScreenshot();
    scene->BeginFrame(0.033f);
    renderer.Render(*scene, device);
    scene->EndFrame();
    EXPECT_TRUE(toolbar->activeSelf()) << "what the shot switched off comes back";
    EXPECT_FALSE(closedPanel->activeSelf()) << "what was off before stays off";
    DrainJobs();
}

// Names carry the hour on the 12-hour clock, so one and thirteen o'clock share a name; neither file
// is lost.
TEST_F(ScreenshotTest, TwelveHoursApartTheSecondGetsANumberedName) {
    clock.Set({2026, 3, 7, 1, 2, 3});
    shot->TestScreenshot();
    Frame(0.033f);
    clock.Set({2026, 3, 7, 13, 2, 3});
    shot->TestScreenshot();
    Frame(0.033f);
    DrainJobs();
    ASSERT_EQ(saved.size(), 2u);
    // 01:02:03 and 13:02:03 on 7 March 2026 both give the digits 20260307010203. The second shot
    // finds the name taken and adds _2.
    EXPECT_EQ(saved[0], root + "/Screenshot20260307010203.png");
    EXPECT_EQ(saved[1], root + "/Screenshot20260307010203_2.png");
    EXPECT_TRUE(Exists("Screenshot20260307010203.png"));
}

TEST_F(ScreenshotTest, ResolutionMultiplierNeedsAWindowToDrawInAgainAndWithoutACameraNothingHappens) {
    // Without a device the capture has nothing to read, yet the toolbar hidden by the request has
    // to come back.
    scene->Service<engine::RenderCapture>().SetDevice(nullptr);
    shot->TestScreenshot();
    Frames(2, 0.033f);
    DrainJobs();
    EXPECT_TRUE(saved.empty()) << "no device: nothing read, nothing written";
    EXPECT_TRUE(toolbar->activeSelf());

    // The camera is destroyed after the first half, and the frame completes its removal.
    // TakeScreenshot must then return null before it hides anything, since no capture would follow
    // to show the toolbar again.
    scene->Destroy(screenshotCamera);
    Frame(0.033f);
    EXPECT_EQ(shot->TakeScreenshot("x.png", root), nullptr);
    EXPECT_TRUE(toolbar->activeSelf()) << "a request without a camera hides nothing";
}

// Builds the share component with one object to hide, one to show and a thumbnail, and records
// what its callbacks report. Taking a picture and sharing it are separate steps: the picture must
// be held before ShareImage, and its result arrives once the jobs have run.
class ShareTest : public CaptureFixture {
protected:
    void SetUp() override {
        CaptureFixture::SetUp();
        engine::SceneObject* o = scene->CreateObject("Share");
        share = o->AddComponent<Verdane::ScreenshotShare>();
        button = o->AddComponent<Verdane::Share>();
        debug = scene->CreateObject("DebugControls");
        caption = scene->CreateObject("Caption");
        // The caption is off in normal play and appears for the picture alone, the reverse of the
        // debug controls.
        caption->SetActive(false);
        share->l_oHideOnScreenshot = {debug};
        share->l_oShowOnScreenshot = {caption};
        engine::SceneObject* thumb = scene->CreateObject("Thumbnail");
        thumb->AddComponent<engine::RectTransform>();
        share->oThumbnailButton = thumb->AddComponent<engine::Button>();
        share->oThumbnailImage = thumb->AddComponent<engine::Image>();
        share->l_fnOnScreenshot.push_back([this] { ++taken; });
        share->onShared = [this](const Verdane::ShareResult& r) { results.push_back(r); };
        Frame(0.033f);
    }
    // Frames until the picture is held; the component waits two frame ends, then the flash.
    int TakePicture() {
        // Stops after 100 frames, about 3.3 s, so a capture that never ends cannot hang the test.
        button->TakeScreenshot();
        int frames = 0;
        while (share->IsCapturing() && frames < 100) Frame(0.033f), ++frames;
        return frames;
    }

    Verdane::ScreenshotShare* share = nullptr;
    Verdane::Share* button = nullptr;
    engine::SceneObject* debug = nullptr;
    engine::SceneObject* caption = nullptr;
    int taken = 0;
    std::vector<Verdane::ShareResult> results;
};

TEST_F(ShareTest, PictureTakenWithTheCaptionShownAndTheHiddenObjectGivenBackItsVisibility) {
    debug->SetActive(false); // hidden before: stays hidden after
    // Called directly instead of through TakePicture, because the checks have to fall between the
    // single frames of the capture.
    button->TakeScreenshot();
    EXPECT_FALSE(share->oThumbnailButton->gameObject()->activeSelf()) << "no picture yet: no thumbnail";
    Frame(0.033f); // end of this frame: the caption shows
    EXPECT_TRUE(caption->activeSelf());
    Frame(0.033f); // this frame is the picture
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_FALSE(debug->activeSelf());
    while (share->IsCapturing()) Frame(0.033f);
    ASSERT_NE(share->Picture(), nullptr);
    EXPECT_EQ(share->Picture()->width(), share->Picture()->height()) << "the centred square";
    // The square's side is the shorter side of the window: 800 x 600 would give 600 x 600.
    EXPECT_EQ(share->Picture()->width(), std::min(scene->screen().width, scene->screen().height));
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(share->oThumbnailButton->gameObject()->activeSelf());
    EXPECT_TRUE(share->oThumbnailImage->sprite.has_value());
}

TEST_F(ShareTest, FullScreenSharingWritesTheShareFileADatedCopyAndTheTextAndOpensThatFolder) {
    share->bFullScreen = true;
    TakePicture();
    ASSERT_NE(share->Picture(), nullptr);
    EXPECT_EQ(share->Picture()->width(), scene->screen().width);
    std::filesystem::create_directories(shell.pictures);
    // This file takes the name the dated copy would get, so the first share has to move on to _2
    // and the second to _3.
    std::ofstream(shell.pictures + "/Verdane_2026-01-01_12-00-00.png") << "a picture of the player's";
    share->ShareImage();
    DrainJobs();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].sShareFile, root + "/VerdaneShare.png");
    EXPECT_EQ(results[0].sPictureCopy, shell.pictures + "/Verdane_2026-01-01_12-00-00_2.png") << "never over another file";
    EXPECT_TRUE(results[0].bTextOnClipboard);
    EXPECT_EQ(shell.clipboard, "#verdane");
    engine::Texture copy;
    ASSERT_TRUE(engine::PngFile::Read(results[0].sPictureCopy, copy));
    EXPECT_EQ(copy.width(), scene->screen().width);
    ASSERT_TRUE(share->OpenFolder());
    ASSERT_EQ(shell.opened.size(), 1u);
    // The folder opened is the one with the dated copy, not the one with the share file.
    EXPECT_EQ(shell.opened[0], shell.pictures);

    share->ShareImage(); // again: the share file is replaced, the copy is another
    DrainJobs();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].sShareFile, results[0].sShareFile);
    EXPECT_EQ(results[1].sPictureCopy, shell.pictures + "/Verdane_2026-01-01_12-00-00_3.png");
}

TEST_F(ShareTest, WithoutAPicturesFolderTheShareFileIsStillWritten) {
    // With no pictures folder to copy into, the result carries an empty path for the copy, and the
    // share file must not depend on it.
    shell.pictures.clear();
    TakePicture();
    share->ShareImage();
    DrainJobs();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].sPictureCopy, "");
    EXPECT_TRUE(Exists("VerdaneShare.png"));
}

} // namespace
