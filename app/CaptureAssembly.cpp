/*
 * Builds the game's picture and film features: screenshots, GIF recording, the photo mode with its
 * share window, and the time-lapse. AssembleCapture reads the settings, makes the cameras,
 * recorder and panels and wires them through callbacks, gathering the pointers in GardenCapture.
 * Later steps read what earlier ones put there, so the order of calls matters. A finished
 * screenshot or GIF leads through onSaved to a background copy in the pictures folder and a notice
 * to the player. Without a HUD canvas the photo mode and sharing are left out, while the capture
 * keys remain.
 */
#include "CaptureAssembly.h"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "HudAssembly.h"
#include "SceneAssembly.h"
#include "TimeLapseLauncher.h"
#include "capture/CaptureFiles.h"
#include "capture/CaptureNotice.h"
#include "capture/GifControl.h"
#include "capture/GifRecorder.h"
#include "capture/ScreenFlash.h"
#include "capture/Screenshot.h"
#include "capture/TreeHistory.h"
#include "capture/ScreenshotShare.h"
#include "care/LowWaterIndicator.h"
#include "core/tweens/AnimEffect.h"
#include "core/tweens/AnimEngine.h"
#include "core/tweens/GifAnim.h"
#include "engine/input/InputState.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/NewFile.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/Utf8.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/InfoPopup.h"
#include "ui/UIScreen.h"
#include "ui/UIState.h"
#include "ui/MenuPanels.h"
#include "ui/ResponsiveRect.h"
#include "ui/UIStateManager.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"
#include "input/KeyBindings.h"

namespace VerdaneApp {

using namespace engine;
using nlohmann::json;

namespace {

// Positions authored as {"anchor", "pivot", "position", "size"}.
SceneObject* Place(const Verdane::UiKit& kit, const std::string& name, Transform* parent, const json& j) {
    using Verdane::UiJson::V2;
    // Missing fields fall back to a 100 by 100 box in the middle of the parent, so an absent
    // section still gives an object.
    return kit.Place(name, parent, V2(j, "anchor", {0.5f, 0.5f}), V2(j, "pivot", {0.5f, 0.5f}), V2(j, "position", {0, 0}),
                     V2(j, "size", {100, 100}));
}

// One of n equal cells across a bar.
SceneObject* Cell(const Verdane::UiKit& kit, const std::string& name, SceneObject* bar, int i, int n) {
    SceneObject* o = kit.Node(name, bar->transform());
    auto* rt = o->GetComponent<RectTransform>();
    // Cell i spans i/n to (i + 1)/n of the bar's width: cell 1 of 3 runs from a third to two
    // thirds. The offsets then pull each edge in by 6 units, which leaves 12 between neighbours.
    rt->SetAnchors({static_cast<float>(i) / n, 0}, {static_cast<float>(i + 1) / n, 1});
    rt->SetOffsets({6, 6}, {-6, -6});
    return o;
}

// Controls wait (greyed) while growth waits behind its button; they stay readable meanwhile.
Button* Readable(Button* b) {
    b->colors.disabledColor = {0.94f, 0.94f, 0.94f, 0.8f};
    return b;
}

// A canvas of its own above every other, scaled like the HUD: the flash, notices, the share window.
SceneObject* OverlayCanvas(Scene& s) {
    SceneObject* root = s.CreateObject("CaptureCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 100;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    return root;
}

} // namespace

// ---- the frame-side components of the assembly ------------------------------------------------

// The capture keys, rebindable from the options: a screenshot (F12); a GIF (F10: the catch-up
// playback while growth waits, else a clip; again to stop); the clock's growth GIF (F9, developer).
class CaptureKeys : public Component {
public:
    // These ids tie RegisterCaptureKeys to Update: a key has to be registered under the id that is
    // asked for here, so both use the constants.
    static constexpr const char* kScreenshot = "Screenshot";
    static constexpr const char* kGif = "RecordGif";
    static constexpr const char* kGrowthGif = "GrowthGif";
    static constexpr const char* kTimeLapse = "TimeLapse";

    // Borrowed from the scene and set by MakeKeys. A null one turns its keys off, as Update tests
    // each before use.
    TarnwickCore::Screenshot* screenshot = nullptr;
    Verdane::GifControl* gif = nullptr;
    TimeLapseLauncher* timeLapse = nullptr;

protected:
    void Update() override {
        const Verdane::KeyBindings& keys = Verdane::KeyBindings::Of(*scene());
        if (keys.Down(kScreenshot) && screenshot) screenshot->TestScreenshot();
        if (keys.Down(kGif) && gif) ToggleGif();
        if (keys.Down(kGrowthGif) && gif) gif->RecordGrowth();
        if (keys.Down(kTimeLapse) && timeLapse) timeLapse->Launch();
    }

private:
    // A press during a recording ends it, whichever kind it is. Otherwise RecordCatchUp is tried
    // first, and its false answer is what leads to a plain clip.
    void ToggleGif() {
        if (gif->IsRecording()) gif->Stop();
        else if (!gif->RecordCatchUp()) gif->RecordClip();
    }
};

// A red dot and the seconds recorded, while the recorder records.
class RecordingMarker : public Component {
public:
    TarnwickCore::GifRecorder* recorder = nullptr;
    CanvasGroup* group = nullptr;
    Text* label = nullptr;

protected:
    void Update() override {
        const bool on = recorder && recorder->IsRecording();
        // The start time is taken on the frame where recording turns from off to on; without was_
        // it would be reset on each frame and the count would stay at 0. Unscaled time keeps the
        // seconds real when the game's time scale changes.
        if (on && !was_) started_ = time().unscaledTime;
        was_ = on;
        // Hidden through alpha with the object left active, so this method goes on running and
        // notices the next start.
        if (group) group->alpha = on ? 1.0f : 0.0f;
        if (!on || !label) return;
        const int seconds = static_cast<int>(time().unscaledTime - started_);
        // Seconds below 10 get a leading zero: 65 seconds read "REC 1:05" and 75 read "REC 1:15".
        label->text = "REC " + std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    }

private:
    bool was_ = false;
    double started_ = 0.0;
};

namespace {

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// A finished capture is also copied into the pictures folder, where the player looks for it, and
// the player is told where it went.
void CopyCaptureToPictures(Scene& scene, Weak<Verdane::CaptureNotice> notice, const std::string& path, const std::string& what) {
    // The notice is held weakly because the copy finishes later, when the notice may be gone; the
    // line is then dropped.
    auto tell = [notice](const std::string& line) {
        if (auto* n = notice.Get()) n->Show(line);
    };
    PlatformServices& platform = scene.Service<PlatformServices>();
    const std::string pictures = platform.shell().PicturesFolder();
    // Prepared before the copy, since two cases below use it: no pictures folder, and a copy that
    // failed.
    const std::string inGameFolder = what + " saved as " + FileNameOf(path) + " in the game's folder";
    if (pictures.empty()) return tell(inGameFolder);
    const size_t dot = path.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    const std::string copy =
        Verdane::CaptureFiles::Join(pictures, "Verdane_" + FormatDate(platform.clock().Now(), "yyyy-MM-dd_HH-mm-ss") + extension);
    // Reading and writing the file happen in the job, and the notice is shown by the continuation
    // it returns, so the user interface is not touched from the file work. The captures are copies
    // because this function's variables may be gone by the time the job runs.
    scene.Service<BackgroundJobs>().Post([path, copy, tell, inGameFolder, what]() -> BackgroundJobs::Continuation {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that is empty or can't be read gives no bytes; nothing is written then and the
        // player gets the message about the game's folder. The success message takes its name from
        // the path Write returned, not from copy.
        const std::string written = bytes.empty() ? std::string() : NewFile::Write(copy, bytes);
        return [tell, written, inGameFolder, what] { tell(written.empty() ? inGameFolder : what + " saved to Pictures as " + FileNameOf(written)); };
    });
}

namespace {

// What the Make functions share while the assembly runs: the canvas, the settings and the widget
// kit. AssembleCapture makes it once and passes it on unchanged.
struct Built {
    SceneObject* overlay = nullptr;
    // Has to be a JSON object, even an empty one: value() throws on other types, while a missing
    // section or key takes the default given at the call.
    json content;
    Verdane::UiKit kit;
    Color record{0.78f, 0.2f, 0.17f, 1}; // the recording dot
};

Verdane::ScreenFlash* MakeFlash(const Built& b) {
    SceneObject* o = b.kit.Node("ScreenFlash", b.overlay->transform());
    o->AddComponent<Image>()->color = Color::white();
    auto* flash = o->AddComponent<Verdane::ScreenFlash>();
    flash->fSeconds = b.content.value("screenshot", json::object()).value("flashSeconds", 0.3f);
    return flash;
}

Verdane::CaptureNotice* MakeNotice(const Built& b) {
    const json j = b.content.value("toast", json::object());
    SceneObject* o = Place(b.kit, "CaptureNotice", b.overlay->transform(), j);
    b.kit.Panel(o, b.kit.style().panel)->raycastTarget = false;
    o->AddComponent<CanvasGroup>();
    auto* notice = o->AddComponent<Verdane::CaptureNotice>();
    notice->oText = b.kit.Label(o->transform(), "Label", "", b.kit.style().smallFontSize, TextAnchor::MiddleCenter, "Bold");
    notice->fSeconds = j.value("seconds", 3.5f);
    return notice;
}

void MakeRecordingMarker(const Built& b, TarnwickCore::GifRecorder* recorder) {
    SceneObject* o = Place(b.kit, "RecordingMarker", b.overlay->transform(), b.content.value("recording", json::object()));
    b.kit.Panel(o, b.kit.style().panel)->raycastTarget = false;
    auto* marker = o->AddComponent<RecordingMarker>();
    marker->recorder = recorder;
    marker->group = o->AddComponent<CanvasGroup>();
    // Invisible from the start; RecordingMarker::Update raises the alpha when a recording begins.
    // The group lets pointer events through, visible or not.
    marker->group->alpha = 0.0f;
    marker->group->blocksRaycasts = false;
    Text* dot = b.kit.Label(o->transform(), "Dot", Verdane::UiKit::Icon("e061"), 24, TextAnchor::MiddleLeft, b.record, "Icons");
    dot->rectTransform()->SetOffsets({18, 0}, {0, 0});
    marker->label = b.kit.Label(o->transform(), "Label", "REC 0:00", 22, TextAnchor::MiddleCenter, "Bold");
    marker->label->rectTransform()->SetOffsets({30, 0}, {0, 0});
}

TarnwickCore::Screenshot* MakeScreenshot(Scene& s, const json& content) {
    SceneObject* o = s.CreateObject("Screenshot");
    o->AddComponent<Camera>();
    auto* shot = o->AddComponent<TarnwickCore::Screenshot>();
    const json j = content.value("screenshot", json::object());
    shot->screenShotScaleFactor = j.value("scaleFactor", 1);
    shot->sSound = j.value("sound", std::string("ScreenshotSound"));
    return shot;
}

// The recorder's object starts inactive so its tween does not play at creation.
void MakeRecorder(Scene& s, const json& content, GardenCapture& out) {
    const json j = content.value("gif", json::object());
    SceneObject* o = s.CreateObject("GifRecorder");
    o->SetActive(false);
    o->AddComponent<Camera>();
    auto* recorder = o->AddComponent<TarnwickCore::GifRecorder>();
    recorder->dimensions = {j.value("width", 480.0f), j.value("height", 320.0f)};
    // 66 ms a frame is about 15 frames a second, so the default clip of 4 seconds comes to roughly
    // 60 frames.
    recorder->frameDelayMS = j.value("frameDelayMs", 66);
    recorder->iSupersample = j.value("supersample", 2);
    recorder->iSampleFactor = j.value("sampleFactor", 10);
    auto* tween = o->AddComponent<TarnwickCore::AnimEngine>();
    tween->playOnAwake = false;
    tween->timeSeconds = j.value("seconds", 4.0f);
    o->AddComponent<TarnwickCore::GifAnim>();
    // From here the recorder, the tween and GifAnim are live, so their settings have to be in
    // place above this line.
    o->SetActive(true);
    auto* control = o->AddComponent<Verdane::GifControl>();
    control->oTween = tween;
    control->oRecorder = recorder;
    // Copies the tween's length, so that the one setting, seconds, governs both.
    control->fClipSeconds = tween->timeSeconds;
    out.recorder = recorder;
    out.gifTween = tween;
    out.gif = control;
}

} // namespace

// The tree's name and age with the share text, shown on shared pictures only.
class PictureCaption : public Component {
public:
    Text* name = nullptr; // the HUD's, read when the caption shows
    Text* age = nullptr;
    Text* caption = nullptr;
    std::string shareText;

protected:
    void OnEnable() override {
        // The component is added before its label exists, so an enable at that moment has nothing
        // to fill.
        if (!caption) return;
        // The text is put together anew each time the caption is shown, from the HUD as it stands.
        // A tree "Oak" aged "3 years" gives "Oak", a middle dot, "3 years" and then the share
        // text; with an empty name the dot is left out, and with neither the share text stands
        // alone.
        std::string line = name ? name->text : std::string();
        if (age && !age->text.empty()) line += (line.empty() ? "" : "  \xC2\xB7  ") + age->text;
        caption->text = line + (line.empty() ? "" : "    ") + shareText;
    }
};

namespace {

// Borrowed pointers to the scene's objects, carried from MakePhotoMode to the wiring functions;
// the struct itself is gone when AssembleCapture ends.
struct PhotoMode {
    SceneObject* panel = nullptr;
    Verdane::UIScreen* screen = nullptr;
    Button* back = nullptr;
    Button* photo = nullptr;
    Button* gif = nullptr;
    Button* thumbnail = nullptr;
    Image* thumbnailImage = nullptr;
    SceneObject* caption = nullptr;
};

// Writes a placement in the shape Place reads, so a position fixed in code takes the same way as
// one from the settings.
json At(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    return json{{"anchor", {anchor.x, anchor.y}}, {"pivot", {pivot.x, pivot.y}}, {"position", {position.x, position.y}}, {"size", {size.x, size.y}}};
}

PhotoMode MakePhotoMode(const Built& b, GardenScene& garden) {
    const Verdane::UiKit& kit = b.kit;
    PhotoMode p;
    Transform* root = garden.hud.hud.canvas->transform();
    p.screen = Verdane::MakeScreen(kit, root, "PhotoMode", json::object());
    p.panel = p.screen->gameObject();
    p.panel->AddComponent<CanvasGroup>();
    SceneObject* bar = Place(kit, "PhotoBar", p.panel->transform(), b.content.value("photoBar", json::object()));
    kit.Panel(bar, kit.style().panel);
    p.back = kit.IconButton(Cell(kit, "Back", bar, 0, 3), "e5c4", Verdane::ButtonKind::Plain);
    p.photo = kit.IconButton(Cell(kit, "TakePhoto", bar, 1, 3), "e412", Verdane::ButtonKind::Primary);
    p.gif = kit.IconButton(Cell(kit, "RecordGif", bar, 2, 3), "e04b", Verdane::ButtonKind::Plain);

    SceneObject* thumb = Place(kit, "ShareThumbnail", p.panel->transform(), b.content.value("thumbnail", json::object()));
    p.thumbnail = thumb->AddComponent<Button>();
    p.thumbnail->targetGraphic = kit.Panel(thumb, Color::white(), 10);
    SceneObject* picture = kit.Node("Picture", thumb->transform());
    picture->GetComponent<RectTransform>()->SetOffsets({6, 6}, {-6, -6});
    p.thumbnailImage = picture->AddComponent<Image>();
    p.thumbnailImage->raycastTarget = false;
    thumb->SetActive(false);

    // Drawn only on shared pictures, along the bottom left.
    p.caption = Place(kit, "PictureCaption", root, At({0, 0}, {0, 0}, {24, 20}, {900, 40}));
    // The caption's object is a child of the canvas root and not of the photo panel: the panel is
    // hidden for a shared picture while the caption is shown, and a child would vanish with its
    // parent.
    auto* caption = p.caption->AddComponent<PictureCaption>();
    caption->name = garden.hud.hud.treeName;
    caption->age = garden.hud.hud.treeAge;
    caption->caption = kit.Label(p.caption->transform(), "Label", "", 24, TextAnchor::MiddleLeft, Color{1, 1, 1, 0.95f}, "Bold");
    caption->shareText = b.content.value("share", json::object()).value("text", std::string("#verdane"));
    p.caption->SetActive(false);
    return p;
}

struct SharePanel {
    Verdane::UIScreen* screen = nullptr;
    Image* preview = nullptr;
    Text* status = nullptr;
    Button* save = nullptr;
    Button* open = nullptr;
    Button* close = nullptr;
};

SharePanel MakeSharePanel(const Built& b) {
    const Verdane::UiKit& kit = b.kit;
    SharePanel p;
    const json j = b.content.value("sharePanel", json::object());
    p.screen = Verdane::MakeScreen(kit, b.overlay->transform(), "SharePanel", j);
    SceneObject* o = p.screen->gameObject();
    o->AddComponent<CanvasGroup>();
    Color shade = kit.style().shade;
    shade.a = 0.45f; // dims the garden, which stays in view, and takes the pointer
    o->AddComponent<Image>()->color = shade;
    const Vector2 size = Verdane::UiJson::V2(j, "size", {720, 560});
    SceneObject* card = kit.Place("Card", o->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    kit.Panel(card, kit.style().panel);
    kit.Label(card->transform(), "Title", "Share your bonsai", kit.style().headingSize, TextAnchor::UpperCenter, "Bold")
        ->rectTransform()->SetOffsets({0, 0}, {0, -20});
    p.close = kit.IconButton(kit.Place("Close", card->transform(), {1, 1}, {1, 1}, {-14, -14}, {56, 56}), "e5cd",
                             Verdane::ButtonKind::Plain);
    const float previewWidth = Verdane::UiJson::Num(j, "previewWidth", 560.0f);
    // The picture area keeps 16 to 9: the default width of 560 gives a height of 315. A picture of
    // another shape is fitted inside it, as preserveAspect is set.
    SceneObject* frame = kit.Place("Preview", card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -80}, {previewWidth, previewWidth * 9 / 16});
    p.preview = frame->AddComponent<Image>();
    p.preview->preserveAspect = true;
    p.preview->raycastTarget = false;
    // In the default card, 560 high, the preview ends 395 below the top, this line covers 430 to
    // 460 and the buttons 472 to 536. A lower card or a wider preview in the settings uses up the
    // 35 units between preview and status.
    SceneObject* status = kit.Place("Status", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, 100}, {size.x - 40, 30});
    p.status = kit.Label(status->transform(), "Label", "", kit.style().smallFontSize, TextAnchor::MiddleCenter);
    SceneObject* bar = kit.Place("Buttons", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, 24}, {size.x - 48, 64});
    p.save = kit.TextButton(Cell(kit, "SaveToPictures", bar, 0, 2), "Save to Pictures", "e2c4", Verdane::ButtonKind::Primary);
    p.open = kit.TextButton(Cell(kit, "OpenFolder", bar, 1, 2), "Open folder", "e2c8", Verdane::ButtonKind::Secondary);
    return p;
}

// The share component with its thumbnail, its window and what the player is told.
void WireShare(Scene& s, const Built& b, const PhotoMode& photo, const SharePanel& panel, GardenCapture& out) {
    SceneObject* o = s.CreateObject("ScreenshotShare");
    auto* share = o->AddComponent<Verdane::ScreenshotShare>();
    const json j = b.content.value("share", json::object());
    share->sShareText = j.value("text", std::string("#verdane"));
    share->sShareFileName = j.value("file", std::string("VerdaneShare.png"));
    share->bFullScreen = j.value("fullScreen", true);
    share->iThumbnailWidth = j.value("thumbnailWidth", 480);
    // The two lists are swapped for the shared picture: the photo panel goes and the caption
    // comes. Both hold weak references, so they keep neither object alive.
    share->l_oHideOnScreenshot = {Weak<SceneObject>(photo.panel)};
    share->l_oShowOnScreenshot = {Weak<SceneObject>(photo.caption)};
    share->oThumbnailButton = photo.thumbnail;
    share->oThumbnailImage = photo.thumbnailImage;
    out.share = share;
    out.shareButton = o->AddComponent<Verdane::Share>();
    out.shareButton->oShare = share;
    out.sharePanel = panel.screen;

    Image* preview = panel.preview;
    Image* thumbnail = photo.thumbnailImage;
    // The thumbnail's frame turns with the picture (a phone held upright takes tall pictures).
    RectTransform* frame = photo.thumbnail->GetComponent<RectTransform>();
    // The authored size, read before any turn. Each picture sets the frame from it, so turns do
    // not add up: 160 by 90 becomes 90 by 160 for a tall picture and goes back to 160 by 90 for
    // the next wide one.
    const Vector2 wide = frame->sizeDelta;
    share->l_fnOnScreenshot.push_back([share, preview, thumbnail, frame, wide] {
        // Takes over the thumbnail's sprite, so this callback counts on the share component having
        // set it before running the list.
        preview->sprite = thumbnail->sprite;
        const auto& picture = share->Picture();
        const bool tall = picture && picture->height() > picture->width();
        frame->sizeDelta = tall ? Vector2{wide.y, wide.x} : wide;
    });
    Text* status = panel.status;
    Verdane::UIScreen* screen = panel.screen;
    const std::string text = share->sShareText;
    photo.thumbnail->onClick.AddListener([screen, status, text] {
        // Written at each opening, which also clears the outcome of an earlier save.
        status->text = "Saves the picture to your Pictures folder and copies " + text + " to paste with it.";
        screen->ToggleOnOff(true, false);
    });
    panel.save->onClick.AddListener([share, status] {
        // Set before ShareImage, as onShared writes the outcome into the same label and must have
        // the last word.
        status->text = "Saving\xE2\x80\xA6";
        share->ShareImage();
    });
    share->onShared = [status, text](const Verdane::ShareResult& r) {
        // Prefers the copy in Pictures and falls back to the game's folder. The test below
        // replaces the line if both paths are empty, and the clipboard note is added after that,
        // whichever line was chosen.
        std::string line = r.sPictureCopy.empty() ? "Saved as " + FileNameOf(r.sShareFile) + " in the game's folder"
                                                  : "Saved to Pictures as " + FileNameOf(r.sPictureCopy);
        if (r.sShareFile.empty() && r.sPictureCopy.empty()) line = "The picture could not be saved";
        if (r.bTextOnClipboard) line += " \xC2\xB7 " + text + " copied";
        status->text = line;
    };
    panel.open->onClick.AddListener([share, status] {
        if (!share->OpenFolder()) status->text = "No program to open the folder with";
    });
    panel.close->onClick.AddListener([screen] { screen->ToggleOnOff(false, false); });
}

// The HUD's camera button leads to the photo mode of the screenshot state, whose panel this is.
void WirePhotoMode(const PhotoMode& photo, GardenScene& garden, GardenCapture& out, const Built& b) {
    // May be null, in which case the panel is built but no state leads to it, and the buttons that
    // change the state do nothing.
    Verdane::UIStateManager* states = garden.hud.states;
    if (states)
        if (auto state = states->GetStateByName(Verdane::UIStates::Screenshot)) state->oScreen = photo.screen;
    out.photoPanel = photo.screen;
    photo.back->onClick.AddListener([states] {
        if (states) states->UI_Back();
    });
    // Copied into locals for the callbacks, which outlive out, a reference to a variable of
    // AssembleCapture. WireShare has to run first, as it sets share and shareButton.
    Verdane::ScreenshotShare* share = out.share;
    Verdane::CaptureNotice* notice = out.notice;
    Verdane::Share* shareButton = out.shareButton;
    photo.photo->onClick.AddListener([share, shareButton, notice] {
        // The share's hide list holds the photo panel alone, so a notice still on view has to be
        // taken down here before the picture.
        if (notice) notice->Hide();
        // The component's own button: its sound, then the picture through the game's handler.
        share->PlaySound();
        shareButton->TakeScreenshot();
    });
    Verdane::GifControl* gif = out.gif;
    photo.gif->onClick.AddListener([gif] {
        // Unlike the GIF key, this button does not try the catch-up playback first.
        if (gif->IsRecording()) gif->Stop();
        else gif->RecordClip();
    });
    Transform* panel = garden.hud.hud.inGamePanel ? garden.hud.hud.inGamePanel->transform() : nullptr;
    Transform* controls = panel ? panel->Find("InGameControls") : nullptr;
    // The HUD's own photo button needs the in-game controls to sit in. Without them photoButton
    // stays unset, but the photo mode above is already wired.
    if (!controls) return;
    SceneObject* button = Place(b.kit, "PhotoButton", controls, b.content.value("photoButton", json::object()));
    out.photoButton = Readable(b.kit.IconButton(button, "e412", Verdane::ButtonKind::Plain));
    out.photoButton->onClick.AddListener([states] {
        if (states) states->SetUIState(Verdane::UIStates::Screenshot, false);
    });
}

// The in-game menu's capture row: the photo mode, from where pictures and GIFs are shared, and the
// time-lapse of the tree's life.
void WireMenu(const Built& b, GardenScene& garden, TimeLapseLauncher* timeLapse) {
    Verdane::UIStateManager* states = garden.hud.states;
    // Both entries depend on this: without a state manager the time-lapse entry is missing too.
    // Past this line the callbacks need no null test.
    if (!states) return;
    Verdane::AddCaptureButton(b.kit, garden.screens.inGameMenu, "PhotoButton", "Photo", "e412",
                              [states] { states->SetUIState(Verdane::UIStates::Screenshot, false); });
    Verdane::AddCaptureButton(b.kit, garden.screens.inGameMenu, "TimeLapseButton", "Time-lapse", "e02c",
                              [timeLapse] { timeLapse->Launch(); });
}

// A card at the top while the time-lapse is filmed: how far it is, and a way to stop it.
TimeLapseLauncher* MakeTimeLapse(Scene& s, const Built& b, GardenCapture& out) {
    const Verdane::UiKit& kit = b.kit;
    auto* launcher = s.CreateObject("TimeLapse")->AddComponent<TimeLapseLauncher>();
    Verdane::UIScreen* panel = Verdane::MakeScreen(kit, b.overlay->transform(), "TimeLapsePanel", json::object());
    panel->gameObject()->AddComponent<CanvasGroup>();
    // Under the tree's name and age when the window stands upright, where the top is narrow.
    SceneObject* card = kit.Node("Card", panel->transform());
    auto* place = card->AddComponent<Verdane::ResponsiveRect>();
    const json layout = b.content.value("timeLapsePanel", json::object());
    // The component's own placement is passed as the fallback, so a layout absent from the
    // settings keeps the built-in one.
    place->landscape = Verdane::UiJson::PlacementOf(Verdane::UiJson::Obj(layout, "landscape"), place->landscape);
    place->portrait = Verdane::UiJson::PlacementOf(Verdane::UiJson::Obj(layout, "portrait"), place->portrait);
    place->Apply();
    kit.Panel(card, kit.style().panel);
    Text* label = kit.Label(card->transform(), "Label", "", kit.style().smallFontSize, TextAnchor::UpperLeft, "Bold");
    label->rectTransform()->SetOffsets({24, 0}, {-70, -18});
    SceneObject* track = kit.Place("Track", card->transform(), {0, 0}, {0, 0}, {24, 22}, {380, 14});
    kit.Panel(track, kit.style().panelSoft, 7)->raycastTarget = false;
    SceneObject* fill = kit.Node("Fill", track->transform());
    Image* bar = kit.Panel(fill, kit.style().accent, 7);
    bar->raycastTarget = false;
    // A filled image shows a share of its width: at fillAmount 0.25 a quarter of the track's 380
    // units, which is 95. It starts empty, and the launcher gets it as oBar to show progress.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    Button* cancel = kit.IconButton(kit.Place("Cancel", card->transform(), {1, 0.5f}, {1, 0.5f}, {-14, 0}, {52, 52}), "e5cd",
                                    Verdane::ButtonKind::Plain);
    cancel->onClick.AddListener([launcher] { launcher->Cancel(); });
    // History and notice have to exist by now: the launcher takes copies of the pointers, and one
    // made later would not reach it.
    launcher->oHistory = out.history;
    launcher->oNotice = out.notice;
    launcher->oPanel = panel;
    launcher->oBar = bar;
    launcher->oLabel = label;
    out.timeLapse = launcher;
    return launcher;
}

// What F12 leaves out of the picture: every control, the warnings and the capture's own marks.
void ListHidden(Scene& s, GardenScene& garden, const PhotoMode& photo, const SharePanel& panel, GardenCapture& out) {
    // Parts of the HUD are optional, so those are looked up one by one and left out when absent.
    std::vector<Weak<SceneObject>>& hide = out.screenshot->toHideForScreenshot;
    Transform* inGame = garden.hud.hud.inGamePanel ? garden.hud.hud.inGamePanel->transform() : nullptr;
    // Covers the photo button as well, since WirePhotoMode puts it under these controls.
    if (Transform* controls = inGame ? inGame->Find("InGameControls") : nullptr) hide.emplace_back(controls->gameObject());
    if (garden.hud.hud.fastGrowthButton) hide.emplace_back(garden.hud.hud.fastGrowthButton->gameObject());
    if (auto* info = s.FindObjectOfType<Verdane::InfoPopup>(); info && info->oInfoButton.Get()) hide.emplace_back(info->oInfoButton.Get());
    if (auto* low = s.FindObjectOfType<Verdane::LowWaterIndicator>()) hide.emplace_back(low->gameObject());
    hide.emplace_back(photo.panel);
    hide.emplace_back(panel.screen->gameObject());
    if (out.notice) hide.emplace_back(out.notice->gameObject());
    // Found by name, so the text has to match the one in MakeRecordingMarker, which must have run
    // before.
    if (SceneObject* marker = s.Find("RecordingMarker")) hide.emplace_back(marker);
}

void WireSaved(Scene& s, GardenCapture& out) {
    Weak<Verdane::CaptureNotice> notice(out.notice);
    Scene* scene = &s;
    // An empty path means that no file was kept, and the player is told so here. Otherwise the
    // copy tells where the file went, so a capture ends in one message either way.
    out.recorder->onSaved = [scene, notice](const std::string& path) {
        if (!path.empty()) return CopyCaptureToPictures(*scene, notice, path, "GIF");
        if (auto* n = notice.Get()) n->Show("The GIF had no frames and was not kept");
    };
    out.screenshot->onSaved = [scene, notice](const std::string& path) {
        if (!path.empty()) return CopyCaptureToPictures(*scene, notice, path, "Screenshot");
        if (auto* n = notice.Get()) n->Show("The screenshot could not be saved");
    };
}

void MakeKeys(Scene& s, GardenCapture& out) {
    auto* keys = s.CreateObject("CaptureKeys")->AddComponent<CaptureKeys>();
    keys->screenshot = out.screenshot;
    keys->gif = out.gif;
    keys->timeLapse = out.timeLapse;
}

} // namespace

void RegisterCaptureKeys(Scene& scene) {
    Verdane::KeyBindings& bindings = Verdane::KeyBindings::Of(scene);
    bindings.Register(CaptureKeys::kScreenshot, "Take a screenshot", KeyCode::F12);
    bindings.Register(CaptureKeys::kGif, "Record a GIF (of the catch-up while it waits)", KeyCode::F10);
    bindings.Register(CaptureKeys::kGrowthGif, "GIF of two days' growth (developer)", KeyCode::F9);
    bindings.Register(CaptureKeys::kTimeLapse, "Film the tree's life (time-lapse)", KeyCode::F5);
}

GardenCapture AssembleCapture(Scene& scene, const std::string& contentDir, GardenScene& garden, bool unpaced) {
    GardenCapture out;
    const Built b{OverlayCanvas(scene), Verdane::UiJson::ReadFile(contentDir + "/capture/capture.json"),
                  Verdane::UiKit(scene, Verdane::UiStyle::FromFile(contentDir + "/ui/screens.json"))};
    out.screenshot = MakeScreenshot(scene, b.content);
    MakeRecorder(scene, b.content, out);
    // The frames of an unpaced run are not held back by the clock, so the recorder is told to wait
    // for its worker.
    out.recorder->bWaitForWorker = unpaced;
    if (garden.clock) {
        out.gif->oClock = garden.clock;
        // The default of 48 hours is the two days that the key's description in
        // RegisterCaptureKeys promises, so the two belong together.
        garden.clock->fDebugHoursToAdd = b.content.value("growthGif", json::object()).value("debugHoursToAdd", 48.0f);
    }
    MakeRecordingMarker(b, out.recorder);
    out.notice = MakeNotice(b);
    out.history = scene.CreateObject("TreeHistory")->AddComponent<Verdane::TreeHistory>();
    out.history->iMaxSnapshots = b.content.value("history", json::object()).value("maxSnapshots", 60);
    TimeLapseLauncher* timeLapse = MakeTimeLapse(scene, b, out);
    timeLapse->sContentDir = contentDir;
    SharePanel panel = MakeSharePanel(b);
    Verdane::ScreenFlash* flash = MakeFlash(b); // last: drawn over everything
    out.screenshot->oFlash = flash;
    // Without a HUD canvas the share, its panel and the screenshot's hide list are not set up;
    // screenshots, GIFs and the time-lapse can still be started by key.
    if (garden.hud.hud.canvas) {
        PhotoMode photo = MakePhotoMode(b, garden);
        WireShare(scene, b, photo, panel, out);
        out.share->oFlash = flash;
        WirePhotoMode(photo, garden, out, b);
        WireMenu(b, garden, timeLapse);
        ListHidden(scene, garden, photo, panel, out);
    }
    WireSaved(scene, out);
    // Comes after the steps that fill screenshot, gif and timeLapse, because the keys copy those
    // pointers.
    MakeKeys(scene, out);
    return out;
}

} // namespace VerdaneApp
