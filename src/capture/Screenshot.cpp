/*
 * Produces two separate pictures per capture: a camera render kept in memory and a copy of the
 * screen written as PNG. TakeScreenshot starts CaptureRoutine, which hides the listed objects,
 * waits for the frame to be drawn, reads both pictures and restores the objects. Encoding and
 * writing then go to the background worker, and Update polls that worker so its results come back
 * to the component. bCapturing spans the routine up to the restored interface, keeping captures
 * from overlapping.
 */
#include "capture/Screenshot.h"

#include "capture/CaptureFiles.h"
#include "capture/ScreenFlash.h"
#include "core/audio/AudioManager.h"
#include "core/logging/DebugTools.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/NewFile.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderCapture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace TarnwickCore {

void Screenshot::Awake() {
    // A second one takes its whole object with it; the first stays registered.
    Screenshot* registered = Instance();
    // Leaves before SetInstance, so the duplicate never replaces the registered instance while it
    // waits to be destroyed.
    if (registered && registered != this) {
        DebugTools::Log("An instance already exists: " + registered->gameObject()->name());
        scene()->Destroy(gameObject());
        return;
    }
    SetInstance();
    if (!screenshotCamera.Get()) screenshotCamera = engine::Weak<engine::Camera>(GetComponent<engine::Camera>());
    if (engine::Camera* c = screenshotCamera.Get()) c->SetEnabled(false); // renders only on demand
}

void Screenshot::Update() { scene()->Service<engine::BackgroundJobs>().Poll(); }

void Screenshot::TestScreenshot() {
    // The sound plays before the folder is checked, so the control is heard even when no file can
    // be written.
    if (AudioManager* audio = AudioManager::Instance(); audio && !sSound.empty()) audio->PlayAudioClip(sSound, false);
    const std::string folder = Verdane::CaptureFiles::DataFolder(*scene());
    if (folder.empty()) {
        DebugTools::Log("Screenshots need a data folder on disk", "Screenshot");
        return;
    }
    TakeScreenshot(Verdane::CaptureFiles::ScreenshotName(Verdane::CaptureFiles::Now(*scene())), folder);
}

std::shared_ptr<engine::Texture> Screenshot::TakeScreenshot(const std::string& a_sName, const std::string& a_sPath) {
    if (!screenshotCamera.Get()) return nullptr;
    // Dropped even when a capture is already running, so a caller never receives the previous
    // image as if it were new. The running capture fills it again when it ends.
    screenShotStorage.reset();
    // One capture at a time: a second press during the hidden frame would show the interface again
    // half way.
    if (bCapturing) return screenShotStorage;
    bCapturing = true;
    StartRoutine(CaptureRoutine(Verdane::CaptureFiles::Join(a_sPath, a_sName)));
    return screenShotStorage;
}

// hiddenByCapture records exactly the objects this method switched off, and only those are
// restored. Calling it twice with true adds nothing the second time, because the objects are
// inactive by then.
void Screenshot::HideUIForScreenshot(bool _isVisible) {
    if (!_isVisible) {
        for (const engine::Weak<engine::SceneObject>& o : hiddenByCapture)
            if (engine::SceneObject* obj = o.Get()) obj->SetActive(true);
        hiddenByCapture.clear();
        return;
    }
    for (const engine::Weak<engine::SceneObject>& o : toHideForScreenshot) {
        engine::SceneObject* obj = o.Get();
        if (!obj || !obj->activeSelf()) continue; // a panel closed before the shot stays closed after it
        obj->SetActive(false);
        hiddenByCapture.push_back(o);
    }
}

// Takes the path by value because the routine outlives the call that started it; a reference could
// dangle after the first co_await.
engine::Routine Screenshot::CaptureRoutine(std::string a_sFile) {
    HideUIForScreenshot(true);
    co_await engine::EndOfFrame{}; // the frame has been drawn without them
    engine::RenderCapture& capture = scene()->Service<engine::RenderCapture>();
    std::shared_ptr<engine::Texture> view;
    // The two pictures fail independently: without a camera view the file is still written, and
    // when the screen cannot be read screenShotStorage still receives the view.
    if (engine::Camera* camera = screenshotCamera.Get()) view = RenderView(*camera);
    auto screen = std::make_shared<engine::Texture>();
    if (capture.CaptureScreen(screenShotScaleFactor, *screen)) WriteInBackground(a_sFile, std::move(screen));
    else DebugTools::Log("Could not read the screen for " + a_sFile, "Screenshot");
    // Runs whether or not the screen was read, as otherwise the interface would stay hidden.
    HideUIForScreenshot(false);
    screenShotStorage = view;
    bCapturing = false;
    // Played only after the screen has been read, so the white image is not in the file.
    if (Verdane::ScreenFlash* flash = oFlash.Get()) flash->Play();
    co_await engine::NextFrame{};
}

// The main camera's view through the screenshot camera, at the screen's size.
std::shared_ptr<engine::Texture> Screenshot::RenderView(engine::Camera& a_oCamera) {
    engine::Camera* main = scene()->mainCamera();
    engine::RenderCapture& capture = scene()->Service<engine::RenderCapture>();
    if (!capture.device()) return nullptr;
    const engine::Screen& screen = scene()->screen();
    engine::RenderTarget target(screen.width, screen.height);
    // Copies position, lens, background and culling from the main camera on each capture, since it
    // may have moved or changed since the last one. When the screenshot camera is itself the main
    // camera, or there is none, it renders with its own settings.
    if (main && main != &a_oCamera) {
        a_oCamera.transform()->SetPositionAndRotation(main->transform()->position(), main->transform()->rotation());
        a_oCamera.fieldOfView = main->fieldOfView;
        a_oCamera.nearClipPlane = main->nearClipPlane;
        a_oCamera.farClipPlane = main->farClipPlane;
        a_oCamera.backgroundColor = main->backgroundColor;
        a_oCamera.cullingMask = main->cullingMask;
    }
    // Awake left the camera disabled, so it is enabled just for this render and disabled again
    // below.
    a_oCamera.SetEnabled(true);
    a_oCamera.targetTexture = &target;
    capture.RenderCamera(a_oCamera);
    auto image = std::make_shared<engine::Texture>();
    const bool read = capture.ReadPixels(&target, *image);
    // The target is a local object, so the camera must let go of it and the device must release it
    // before this method returns; otherwise the camera would keep a dangling pointer. This happens
    // before the result of the read is examined, so a failed read cleans up as well.
    a_oCamera.targetTexture = nullptr;
    a_oCamera.SetEnabled(false);
    capture.ReleaseTarget(&target);
    if (!read) return nullptr;
    image->mipmaps = false;
    return image;
}

// Works in two halves: the outer function encodes and writes on the worker using only captured
// values, and the function it returns touches the component on the frame thread. The weak
// reference covers a component destroyed in between: the file is still written, but nobody is
// told.
void Screenshot::WriteInBackground(std::string a_sFile, std::shared_ptr<const engine::Texture> image) {
    engine::Weak<Screenshot> self(this);
    scene()->Service<engine::BackgroundJobs>().Post([self, image, file = std::move(a_sFile)]() -> engine::BackgroundJobs::Continuation {
        const std::string written = engine::NewFile::Write(file, engine::PngFile::Encode(*image));
        return [self, written, file] {
            Screenshot* s = self.Get();
            if (!s) return;
            if (written.empty()) DebugTools::Log("Could not write " + file, "Screenshot");
            else {
                // Keeps the path returned by the write rather than the one asked for. After a
                // failure the earlier value stays, while onSaved receives an empty path.
                s->sLastFile = written;
                DebugTools::Log("Screenshot saved: " + written, "Screenshot");
            }
            if (s->onSaved) s->onSaved(written);
        };
    });
}

} // namespace TarnwickCore
