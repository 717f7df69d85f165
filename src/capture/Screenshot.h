// Screen captures: the listed interface objects step aside for one frame, a second camera renders
// the main camera's view into a target (kept as the last captured image), and the frame as the
// player sees it is written as PNG at the resolution multiplier. The file is encoded and written
// on the scene's background worker, never under the name of an earlier capture.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shared/Singleton.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

namespace Verdane {
class ScreenFlash;
}

namespace TarnwickCore {

class Screenshot : public Singleton<Screenshot> {
public:
    engine::Weak<engine::Camera> screenshotCamera; // none: the camera on this object
    int screenShotScaleFactor = 1;
    std::vector<engine::Weak<engine::SceneObject>> toHideForScreenshot;
    std::shared_ptr<engine::Texture> screenShotStorage;

    /// The flash after a capture and the sound of the control; both optional.
    engine::Weak<Verdane::ScreenFlash> oFlash;
    std::string sSound = "ScreenshotSound";
    /// Told on the frame thread once a file is written: its path (empty when writing failed).
    std::function<void(const std::string&)> onSaved;

    /// Bound to a control: plays the sound and captures into the data folder under the time's name.
    void TestScreenshot();
    /// Starts a capture and returns screenShotStorage, which holds the new image only once the
    /// capture has run (none at this moment); none at once without a camera.
    std::shared_ptr<engine::Texture> TakeScreenshot(const std::string& a_sName, const std::string& a_sPath);
    /// True: every listed object that still exists goes inactive; false: those it switched off
    /// come back, and one that was already off before stays off.
    void HideUIForScreenshot(bool _isVisible);

    bool IsCapturing() const { return bCapturing; }
    /// The path of the last file written.
    const std::string& LastFile() const { return sLastFile; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine CaptureRoutine(std::string a_sFile);
    std::vector<engine::Weak<engine::SceneObject>> hiddenByCapture;
    std::shared_ptr<engine::Texture> RenderView(engine::Camera& a_oCamera);
    void WriteInBackground(std::string a_sFile, std::shared_ptr<const engine::Texture> a_oImage);

    bool bCapturing = false;
    std::string sLastFile;
};

} // namespace TarnwickCore
