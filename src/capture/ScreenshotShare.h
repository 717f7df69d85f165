// The share component: takes a picture of the screen for sharing (objects meant only for the picture
// shown, the one meant to stay out hidden, for exactly the captured frame), flashes, and offers the
// picture as a thumbnail button. Sharing on a desktop writes "VerdaneShare.png" in the data folder,
// copies the picture under a dated name into the user's pictures folder (never over another file)
// and puts the share text on the clipboard; the pictures folder can then be opened.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serial/DateFormat.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Texture;
struct UITexture;
} // namespace engine

namespace Verdane {

class ScreenFlash;

/// What one share did; paths empty where that part failed.
struct ShareResult {
    std::string sShareFile;   // the data folder's "VerdaneShare.png"
    std::string sPictureCopy; // the dated copy in the pictures folder
    bool bTextOnClipboard = false;
};

class ScreenshotShare : public engine::Component {
public:
    std::vector<engine::Weak<engine::SceneObject>> l_oShowOnScreenshot;
    /// One object is expected (its visibility is remembered once); more is logged for the developer.
    std::vector<engine::Weak<engine::SceneObject>> l_oHideOnScreenshot;
    /// The whole screen; otherwise its centred square of the smaller side.
    bool bFullScreen = false;
    engine::Weak<ScreenFlash> oFlash;
    engine::Weak<engine::Button> oThumbnailButton;
    engine::Weak<engine::Image> oThumbnailImage;
    std::string sShareText = "#verdane";
    std::string sShareFileName = "VerdaneShare.png";
    std::string sSound = "ScreenshotSound";
    /// Width of the thumbnail's picture in pixels; its height follows the picture.
    int iThumbnailWidth = 480;

    /// After the flash, with the new picture held.
    std::vector<std::function<void()>> l_fnOnScreenshot;
    /// Once a share has been written.
    std::function<void(const ShareResult&)> onShared;

    /// The component's own button: plays the sound (not overriding), then takes the picture.
    void ScreenshotButton();
    void PlaySound();
    void TakeScreenshot();
    /// Shows the thumbnail with the held picture, or hides it when there is none.
    void ShowScreenshotButton();
    /// Writes the share file and the dated copy, and puts the share text on the clipboard.
    void ShareImage();
    /// Opens the folder the last copy went to (the pictures folder) with the system's handler.
    bool OpenFolder();

    const std::shared_ptr<engine::Texture>& Picture() const { return oPicture; }
    bool IsCapturing() const { return bCapturing; }
    bool IsSharing() const { return bSharing; }
    const ShareResult& LastShare() const { return oLastShare; }
    /// The dated name of a copy made at this local time.
    static std::string CopyName(const engine::DateTime& a_dtNow);

protected:
    void Update() override;

private:
    engine::Routine CaptureRoutine();
    void ShowAndHide(bool a_bForPicture);
    void Crop(engine::Texture& a_oImage) const;
    void UpdateThumbnail();

    std::shared_ptr<engine::Texture> oPicture;
    engine::UITexture* oThumbnailTexture = nullptr;
    bool bHiddenWasVisible = true;
    bool bCapturing = false;
    bool bSharing = false;
    ShareResult oLastShare;
};

/// The game's handler of the screenshot control: has the share component take a picture and then
/// show its thumbnail button (again once the picture has come). No sound of its own.
class Share : public engine::Component {
public:
    engine::Weak<ScreenshotShare> oShare; // none: the one in the scene

    void TakeScreenshot();

private:
    ScreenshotShare* Component();

    bool bListening = false;
};

} // namespace Verdane
