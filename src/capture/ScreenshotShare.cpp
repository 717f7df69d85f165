/*
 * Takes a picture of the screen for sharing, shows it as a thumbnail, and exports it on request.
 * CaptureRoutine swaps the listed objects, reads the screen, crops it, waits for the flash and
 * only then publishes oPicture and calls the listeners. ShareImage encodes that picture on the
 * background worker, and Update polls the worker so the result can be recorded. bCapturing and
 * bSharing each admit one operation at a time. Share is a thin front that finds the component and
 * keeps its thumbnail button in step.
 */
#include "capture/ScreenshotShare.h"

#include <algorithm>

#include "capture/CaptureFiles.h"
#include "capture/ScreenFlash.h"
#include "core/audio/AudioManager.h"
#include "core/logging/DebugTools.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/NewFile.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIResources.h"

namespace Verdane {

std::string ScreenshotShare::CopyName(const engine::DateTime& a_dtNow) {
    return "Verdane_" + engine::FormatDate(a_dtNow, "yyyy-MM-dd_HH-mm-ss") + ".png";
}

void ScreenshotShare::Update() { scene()->Service<engine::BackgroundJobs>().Poll(); }

void ScreenshotShare::PlaySound() {
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance(); audio && !sSound.empty())
        audio->PlayAudioClip(sSound, false);
}

void ScreenshotShare::ScreenshotButton() {
    PlaySound();
    TakeScreenshot();
}

void ScreenshotShare::TakeScreenshot() {
    // The flag stays set until the flash has ended, so a press during the flash is ignored too.
    if (bCapturing) return;
    bCapturing = true;
    StartRoutine(CaptureRoutine());
}

// Called in pairs, true before the picture and false after it. Objects to show are switched off
// afterwards whatever they were before; of the objects to hide, only the first has its state
// remembered, and the others are switched on.
void ScreenshotShare::ShowAndHide(bool a_bForPicture) {
    for (const auto& o : l_oShowOnScreenshot)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(a_bForPicture);
    if (l_oHideOnScreenshot.size() > 1 && a_bForPicture)
        TarnwickCore::DebugTools::Log("Only the first object to hide keeps its visibility", "Tarnwick");
    for (size_t i = 0; i < l_oHideOnScreenshot.size(); ++i) {
        engine::SceneObject* obj = l_oHideOnScreenshot[i].Get();
        if (!obj) continue;
        if (a_bForPicture) {
            if (i == 0) bHiddenWasVisible = obj->activeSelf();
            obj->SetActive(false);
        } else {
            obj->SetActive(i == 0 ? bHiddenWasVisible : true);
        }
    }
}

engine::Routine ScreenshotShare::CaptureRoutine() {
    // Lets the current frame finish before anything is swapped, so that the next one is drawn
    // entirely with the picture's set of objects.
    co_await engine::EndOfFrame{};
    ShowAndHide(true);
    co_await engine::EndOfFrame{}; // the next frame was drawn as the picture should look
    auto image = std::make_shared<engine::Texture>();
    const bool read = scene()->Service<engine::RenderCapture>().CaptureScreen(1, *image);
    // Restored before the result is checked, so a failed read cannot leave the interface in its
    // picture state.
    ShowAndHide(false);
    if (!read) {
        TarnwickCore::DebugTools::Log("Could not read the screen for sharing", "ScreenshotShare");
        // Must be cleared on this early exit, or no further picture could be taken. The previous
        // oPicture and thumbnail stay, and the listeners are not called.
        bCapturing = false;
        co_return;
    }
    if (!bFullScreen) Crop(*image);
    image->mipmaps = false;
    ScreenFlash* flash = oFlash.Get();
    if (flash) flash->Play();
    while (flash && flash->IsPlaying()) co_await engine::NextFrame{};
    // A new texture replaces the old one instead of overwriting it, so a share still encoding the
    // previous picture keeps its pixels unchanged.
    oPicture = std::move(image);
    bCapturing = false;
    UpdateThumbnail();
    // Called last, when the picture and thumbnail are in place and bCapturing is clear, so a
    // listener can use the picture or start another capture.
    for (const auto& fn : l_fnOnScreenshot)
        if (fn) fn();
}

// The centred square whose side is the screen's smaller dimension.
void ScreenshotShare::Crop(engine::Texture& a_oImage) const {
    const int w = a_oImage.width(), h = a_oImage.height(), side = std::min(w, h);
    // Already square or empty pictures are left alone.
    if (w == h || side <= 0) return;
    // For 1920 by 1080 the side is 1080, x0 is 420 and y0 is 0, so 420 columns are cut from each
    // side. When the difference is odd, the extra row or column goes from the far edge.
    const int x0 = (w - side) / 2, y0 = (h - side) / 2;
    // Four bytes per pixel; the loop copies one row of the square at a time, hence the factor of 4
    // in both offsets.
    std::vector<uint8_t> square(static_cast<size_t>(side) * side * 4);
    const auto& px = a_oImage.pixels();
    for (int y = 0; y < side; ++y)
        std::copy_n(px.begin() + (static_cast<long>(y0 + y) * w + x0) * 4, side * 4, square.begin() + static_cast<long>(y) * side * 4);
    a_oImage.SetPixels(side, side, std::move(square));
}

// The thumbnail keeps one texture and redraws it, so taking many pictures costs no memory.
void ScreenshotShare::UpdateThumbnail() {
    engine::Image* target = oThumbnailImage.Get();
    if (!target || !oPicture || oPicture->width() <= 0) return;
    const int tw = std::max(1, iThumbnailWidth);
    // Height follows the picture's proportions: a width of 320 for a 1920 by 1080 picture gives
    // 180. The minimum of 1 keeps a very wide picture from producing an empty texture.
    const int th = std::max(1, tw * oPicture->height() / oPicture->width());
    engine::UIResources& ui = scene()->Service<engine::UIResources>();
    // A new texture is made only when the size changes, for example after switching between
    // cropped and full-screen pictures.
    if (!oThumbnailTexture || oThumbnailTexture->width != tw || oThumbnailTexture->height != th)
        oThumbnailTexture = &ui.CreateTexture(tw, th);
    // Box-sampled down; UI textures run top to bottom, pictures bottom to top.
    const int sw = oPicture->width(), sh = oPicture->height();
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Each thumbnail pixel covers a block of the picture. Going from 1920 to 320 wide, x =
            // 1 covers columns 6 to 11. The minimum of x0 + 1 gives at least one column when the
            // picture is smaller than the thumbnail, and still stays inside it.
            const int x0 = x * sw / tw, x1 = std::max(x0 + 1, (x + 1) * sw / tw);
            const int y0 = y * sh / th, y1 = std::max(y0 + 1, (y + 1) * sh / th);
            int sum[4] = {0, 0, 0, 0}, n = 0;
            // Every second row and column is read, a quarter of the work; n counts the pixels
            // actually read, so the average stays right. The block above reads columns 6, 8 and
            // 10.
            for (int sy = y0; sy < y1; sy += 2)
                for (int sx = x0; sx < x1; sx += 2, ++n) {
                    // Counts rows from the other end to turn the bottom-up picture into a top-down
                    // texture.
                    engine::Color32 c = oPicture->GetPixel(sx, sh - 1 - sy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            uint8_t* out = oThumbnailTexture->Pixel(x, y);
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(sum[c] / std::max(1, n));
        }
    // Raised after the pixels are rewritten, because the texture object and its id stay the same
    // when only the contents change.
    ++oThumbnailTexture->version;
    engine::Sprite sprite;
    sprite.textureId = oThumbnailTexture->id;
    sprite.u0 = 0, sprite.v0 = 1, sprite.u1 = 1, sprite.v1 = 0;
    sprite.width = static_cast<float>(tw);
    sprite.height = static_cast<float>(th);
    target->sprite = sprite;
    target->preserveAspect = true;
}

void ScreenshotShare::ShowScreenshotButton() {
    engine::Button* button = oThumbnailButton.Get();
    if (!button) return;
    button->gameObject()->SetActive(oPicture != nullptr);
}

// Makes two files from one encoding: a copy in the pictures folder, written on the worker, and the
// share file, written in the continuation through the platform's file service. Either may fail
// without stopping the other, and an empty path in the result marks the one that is absent.
void ScreenshotShare::ShareImage() {
    if (!oPicture || bSharing) return;
    bSharing = true;
    engine::PlatformServices& platform = scene()->Service<engine::PlatformServices>();
    const std::string pictures = platform.shell().PicturesFolder();
    // An empty path tells the worker to skip the copy when there is no pictures folder.
    const std::string copy = pictures.empty() ? std::string() : CaptureFiles::Join(pictures, CopyName(platform.clock().Now()));
    engine::Weak<ScreenshotShare> self(this);
    std::shared_ptr<const engine::Texture> picture = oPicture;
    scene()->Service<engine::BackgroundJobs>().Post([self, picture, copy]() -> engine::BackgroundJobs::Continuation {
        // Held by a shared pointer so the continuation uses the same bytes without copying them.
        auto png = std::make_shared<std::vector<uint8_t>>(engine::PngFile::Encode(*picture));
        const std::string copied = copy.empty() || png->empty() ? std::string() : engine::NewFile::Write(copy, *png);
        return [self, png, copied] {
            ScreenshotShare* s = self.Get();
            if (!s) return;
            engine::PlatformServices& platform = s->scene()->Service<engine::PlatformServices>();
            ShareResult result;
            result.sPictureCopy = copied;
            if (!png->empty() && platform.files().WriteBytes(s->sShareFileName, *png))
                result.sShareFile = platform.files().FullPath(s->sShareFileName);
            result.bTextOnClipboard = platform.shell().SetClipboardText(s->sShareText);
            TarnwickCore::DebugTools::Log("Shared: " + (result.sShareFile.empty() ? "no share file" : result.sShareFile) +
                                              ", copy " + (copied.empty() ? "not made" : copied),
                                          "ScreenshotShare");
            s->oLastShare = result;
            // Cleared before onShared is called, so the listener may start another share. A failed
            // encoding also passes through here.
            s->bSharing = false;
            if (s->onShared) s->onShared(result);
        };
    });
}

// Opens the folder of the last copy: "/a/b.png" becomes "/a". With no copy made there is no slash
// to find, and the pictures folder is used instead.
bool ScreenshotShare::OpenFolder() {
    engine::IDesktopShell& shell = scene()->Service<engine::PlatformServices>().shell();
    std::string folder = oLastShare.sPictureCopy;
    if (const size_t slash = folder.find_last_of('/'); slash != std::string::npos) folder.resize(slash);
    else folder = shell.PicturesFolder();
    if (folder.empty()) return false;
    return shell.OpenWithSystem(folder);
}

ScreenshotShare* Share::Component() {
    // Searched for only when the weak reference is empty, so the scene is not scanned on each
    // call.
    if (!oShare.Get()) oShare = engine::Weak<ScreenshotShare>(scene()->FindObjectOfType<ScreenshotShare>(true));
    return oShare.Get();
}

void Share::TakeScreenshot() {
    ScreenshotShare* share = Component();
    if (!share) return;
    // The picture arrives after the flash; the button then shows it.
    if (!bListening) {
        // The listener sits in the component's own list, so it holds the component weakly.
        // bListening keeps repeated presses from adding it again.
        engine::Weak<ScreenshotShare> weak(share);
        share->l_fnOnScreenshot.push_back([weak] {
            if (ScreenshotShare* s = weak.Get()) s->ShowScreenshotButton();
        });
        bListening = true;
    }
    share->TakeScreenshot();
    // Runs before the new picture exists, so for now the button reflects the previous one: hidden
    // on the first capture, visible afterwards.
    share->ShowScreenshotButton();
}

} // namespace Verdane
