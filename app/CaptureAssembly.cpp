#include "CaptureAssembly.h"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "HudAssembly.h"
#include "SceneAssembly.h"
#include "capture/CaptureFiles.h"
#include "capture/CaptureNotice.h"
#include "capture/GifControl.h"
#include "capture/GifRecorder.h"
#include "capture/ScreenFlash.h"
#include "capture/Screenshot.h"
#include "capture/ScreenshotShare.h"
#include "care/LowWaterIndicator.h"
#include "core/AnimEffect.h"
#include "core/AnimEngine.h"
#include "core/GifAnim.h"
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
#include "ui/UIScreen.h"
#include "ui/UIState.h"
#include "ui/UIStateManager.h"

namespace VerdaneApp {

using namespace engine;
using nlohmann::json;

namespace {

// ---- content ---------------------------------------------------------------------------------

json ReadContent(const std::string& path) {
    std::ifstream in(path);
    json j = json::parse(in, nullptr, false);
    if (!j.is_object()) {
        PlatformLog::Get().Warning("Capture content missing or unreadable: " + path);
        j = json::object();
    }
    return j;
}

struct Style {
    Color panel{1, 1, 1, 0.9f}, accent{0.37f, 0.61f, 0.46f, 1}, icon{0.25f, 0.37f, 0.29f, 1};
    Color text{0.25f, 0.37f, 0.29f, 1}, record{0.85f, 0.33f, 0.31f, 1};
    int radius = 18;
};

Color HexOr(const json& j, const char* key, Color fallback) {
    Color c = fallback;
    if (j.contains(key) && j[key].is_string()) Color::FromHex(j[key].get<std::string>().c_str(), c);
    return c;
}

Style ReadStyle(const json& content) {
    const json s = content.value("style", json::object());
    Style st;
    st.panel = HexOr(s, "panelColour", st.panel);
    st.accent = HexOr(s, "accentColour", st.accent);
    st.icon = HexOr(s, "iconColour", st.icon);
    st.text = HexOr(s, "textColour", st.text);
    st.record = HexOr(s, "recordColour", st.record);
    st.radius = s.value("radius", st.radius);
    return st;
}

Vector2 V2(const json& j, const char* key, Vector2 fallback) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() < 2) return fallback;
    return {j[key][0].get<float>(), j[key][1].get<float>()};
}

// ---- interface pieces ---------------------------------------------------------------------------

SceneObject* Place(Scene& s, const std::string& name, Transform* parent, const json& j) {
    SceneObject* o = s.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    const Vector2 a = V2(j, "anchor", {0.5f, 0.5f});
    rt->SetAnchors(a, a);
    rt->pivot = V2(j, "pivot", {0.5f, 0.5f});
    rt->sizeDelta = V2(j, "size", {100, 100});
    rt->SetAnchoredPosition(V2(j, "position", {0, 0}));
    return o;
}

Image* Panel(Scene& s, SceneObject* o, Color c, int radius) {
    auto* img = o->AddComponent<Image>();
    img->sprite = s.Service<UIResources>().RoundedRectSprite(radius);
    img->type = Image::Type::Sliced;
    img->color = c;
    return img;
}

Text* Label(Scene& s, Transform* parent, const std::string& text, const char* font, float size, Color c, TextAnchor align) {
    SceneObject* o = s.CreateObject("Label", parent);
    auto* t = o->AddComponent<Text>();
    t->rectTransform()->Stretch();
    t->text = text;
    t->font = font;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

std::string Glyph(unsigned code) { return utf8::Encode(static_cast<char32_t>(code)); }

// A rounded button with an icon, and a label beside it when given.
Button* IconButton(Scene& s, SceneObject* o, unsigned icon, const std::string& label, const Style& st, Color back) {
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = Panel(s, o, back, st.radius - 4);
    Text* i = Label(s, o->transform(), Glyph(icon), "Icons", 36, st.icon, label.empty() ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft);
    if (label.empty()) return b;
    i->rectTransform()->SetOffsets({18, 0}, {0, 0});
    Label(s, o->transform(), label, "Bold", 20, st.text, TextAnchor::MiddleCenter)->rectTransform()->SetOffsets({44, 0}, {-8, 0});
    return b;
}

// One of n equal cells across a bar.
SceneObject* Cell(Scene& s, const std::string& name, SceneObject* bar, int i, int n) {
    SceneObject* o = s.CreateObject(name, bar->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({static_cast<float>(i) / n, 0}, {static_cast<float>(i + 1) / n, 1});
    rt->SetOffsets({6, 6}, {-6, -6});
    return o;
}

Verdane::UIScreen* FadingPanel(SceneObject* o, float fadeIn, float fadeOut) {
    o->AddComponent<CanvasGroup>();
    auto* screen = o->AddComponent<Verdane::UIScreen>();
    screen->bRepositionAtStart = false;
    screen->fFadeInSeconds = fadeIn;
    screen->fFadeOutSeconds = fadeOut;
    screen->ToggleOnOff(false, true);
    return screen;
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

// F12 screenshot; F10 a GIF (the catch-up playback while growth waits, else a clip; again to
// stop); F9 the clock's growth GIF (developer).
class CaptureKeys : public Component {
public:
    TarnwickCore::Screenshot* screenshot = nullptr;
    Verdane::GifControl* gif = nullptr;

protected:
    void Update() override {
        InputState& in = scene()->input();
        if (in.GetKeyDown(KeyCode::F12) && screenshot) screenshot->TestScreenshot();
        if (in.GetKeyDown(KeyCode::F10) && gif) ToggleGif();
        if (in.GetKeyDown(KeyCode::F9) && gif) gif->RecordGrowth();
    }

private:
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
        if (on && !was_) started_ = time().unscaledTime;
        was_ = on;
        if (group) group->alpha = on ? 1.0f : 0.0f;
        if (!on || !label) return;
        const int seconds = static_cast<int>(time().unscaledTime - started_);
        label->text = "REC " + std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    }

private:
    bool was_ = false;
    double started_ = 0.0;
};

namespace {

struct Built {
    SceneObject* overlay = nullptr;
    Style style;
    json content;
};

Verdane::ScreenFlash* MakeFlash(Scene& s, const Built& b) {
    SceneObject* o = s.CreateObject("ScreenFlash", b.overlay->transform());
    o->AddComponent<RectTransform>()->Stretch();
    o->AddComponent<Image>()->color = Color::white();
    auto* flash = o->AddComponent<Verdane::ScreenFlash>();
    flash->fSeconds = b.content.value("screenshot", json::object()).value("flashSeconds", 0.3f);
    return flash;
}

Verdane::CaptureNotice* MakeNotice(Scene& s, const Built& b) {
    const json j = b.content.value("toast", json::object());
    SceneObject* o = Place(s, "CaptureNotice", b.overlay->transform(), j);
    Panel(s, o, b.style.panel, b.style.radius)->raycastTarget = false;
    o->AddComponent<CanvasGroup>();
    auto* notice = o->AddComponent<Verdane::CaptureNotice>();
    notice->oText = Label(s, o->transform(), "", "Bold", 20, b.style.text, TextAnchor::MiddleCenter);
    notice->fSeconds = j.value("seconds", 3.5f);
    return notice;
}

void MakeRecordingMarker(Scene& s, const Built& b, TarnwickCore::GifRecorder* recorder) {
    SceneObject* o = Place(s, "RecordingMarker", b.overlay->transform(), b.content.value("recording", json::object()));
    Panel(s, o, b.style.panel, b.style.radius)->raycastTarget = false;
    auto* marker = o->AddComponent<RecordingMarker>();
    marker->recorder = recorder;
    marker->group = o->AddComponent<CanvasGroup>();
    marker->group->alpha = 0.0f;
    marker->group->blocksRaycasts = false;
    Text* dot = Label(s, o->transform(), Glyph(0xe061), "Icons", 24, b.style.record, TextAnchor::MiddleLeft);
    dot->rectTransform()->SetOffsets({18, 0}, {0, 0});
    marker->label = Label(s, o->transform(), "REC 0:00", "Bold", 22, b.style.text, TextAnchor::MiddleCenter);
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
    recorder->frameDelayMS = j.value("frameDelayMs", 66);
    recorder->iSupersample = j.value("supersample", 2);
    recorder->iSampleFactor = j.value("sampleFactor", 10);
    auto* tween = o->AddComponent<TarnwickCore::AnimEngine>();
    tween->playOnAwake = false;
    tween->timeSeconds = j.value("seconds", 4.0f);
    o->AddComponent<TarnwickCore::GifAnim>();
    o->SetActive(true);
    auto* control = o->AddComponent<Verdane::GifControl>();
    control->oTween = tween;
    control->oRecorder = recorder;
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
        if (!caption) return;
        std::string line = name ? name->text : std::string();
        if (age && !age->text.empty()) line += (line.empty() ? "" : "  \xC2\xB7  ") + age->text;
        caption->text = line + (line.empty() ? "" : "    ") + shareText;
    }
};

namespace {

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

PhotoMode MakePhotoMode(Scene& s, const Built& b, GardenScene& garden) {
    PhotoMode p;
    Transform* root = garden.hud.hud.canvas->transform();
    p.panel = s.CreateObject("PhotoMode", root);
    p.panel->AddComponent<RectTransform>()->Stretch();
    p.screen = FadingPanel(p.panel, 0.25f, 0.2f);
    SceneObject* bar = Place(s, "PhotoBar", p.panel->transform(), b.content.value("photoBar", json::object()));
    Panel(s, bar, b.style.panel, b.style.radius);
    p.back = IconButton(s, Cell(s, "Back", bar, 0, 3), 0xe5c4, "", b.style, Color::clear());
    p.photo = IconButton(s, Cell(s, "TakePhoto", bar, 1, 3), 0xe412, "", b.style, b.style.accent);
    p.gif = IconButton(s, Cell(s, "RecordGif", bar, 2, 3), 0xe04b, "", b.style, Color::clear());

    SceneObject* thumb = Place(s, "ShareThumbnail", p.panel->transform(), b.content.value("thumbnail", json::object()));
    p.thumbnail = thumb->AddComponent<Button>();
    p.thumbnail->targetGraphic = Panel(s, thumb, Color::white(), 10);
    SceneObject* picture = s.CreateObject("Picture", thumb->transform());
    picture->AddComponent<RectTransform>()->SetOffsets({6, 6}, {-6, -6});
    auto* rt = picture->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    p.thumbnailImage = picture->AddComponent<Image>();
    p.thumbnailImage->raycastTarget = false;
    thumb->SetActive(false);

    // Drawn only on shared pictures, along the bottom left.
    p.caption = Place(s, "PictureCaption", root, json{{"anchor", {0, 0}}, {"pivot", {0, 0}}, {"position", {24, 20}}, {"size", {900, 40}}});
    auto* caption = p.caption->AddComponent<PictureCaption>();
    caption->name = garden.hud.hud.treeName;
    caption->age = garden.hud.hud.treeAge;
    caption->caption = Label(s, p.caption->transform(), "", "Bold", 24, Color{1, 1, 1, 0.95f}, TextAnchor::MiddleLeft);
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

SharePanel MakeSharePanel(Scene& s, const Built& b) {
    SharePanel p;
    const json j = b.content.value("sharePanel", json::object());
    SceneObject* o = s.CreateObject("SharePanel", b.overlay->transform());
    o->AddComponent<RectTransform>()->Stretch();
    o->AddComponent<Image>()->color = Color{0.1f, 0.14f, 0.12f, 0.45f}; // dims the garden, takes the pointer
    p.screen = FadingPanel(o, 0.2f, 0.15f);
    const Vector2 size = V2(j, "size", {720, 560});
    SceneObject* card = Place(s, "Card", o->transform(), json{{"size", {size.x, size.y}}});
    Panel(s, card, b.style.panel, b.style.radius);
    Text* title = Label(s, card->transform(), "Share your bonsai", "Bold", 28, b.style.text, TextAnchor::UpperCenter);
    title->rectTransform()->SetOffsets({0, 0}, {0, -22});
    SceneObject* close = Place(s, "Close", card->transform(), json{{"anchor", {1, 1}}, {"pivot", {1, 1}}, {"position", {-14, -14}}, {"size", {52, 52}}});
    p.close = IconButton(s, close, 0xe5cd, "", b.style, Color{1, 1, 1, 0.0f});
    const float previewWidth = j.value("previewWidth", 560.0f);
    SceneObject* frame = Place(s, "Preview", card->transform(),
                               json{{"anchor", {0.5, 1}}, {"pivot", {0.5, 1}}, {"position", {0, -76}}, {"size", {previewWidth, previewWidth * 9 / 16}}});
    p.preview = frame->AddComponent<Image>();
    p.preview->preserveAspect = true;
    p.preview->raycastTarget = false;
    SceneObject* status = Place(s, "Status", card->transform(),
                                json{{"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}, {"position", {0, 100}}, {"size", {size.x - 40, 30}}});
    p.status = Label(s, status->transform(), "", "Regular", 18, b.style.text, TextAnchor::MiddleCenter);
    SceneObject* bar = Place(s, "Buttons", card->transform(),
                             json{{"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}, {"position", {0, 24}}, {"size", {560, 64}}});
    p.save = IconButton(s, Cell(s, "SaveToPictures", bar, 0, 2), 0xe2c4, "Save to Pictures", b.style, b.style.accent);
    p.open = IconButton(s, Cell(s, "OpenFolder", bar, 1, 2), 0xe2c8, "Open folder", b.style, Color{0.37f, 0.61f, 0.46f, 0.18f});
    return p;
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
    share->l_fnOnScreenshot.push_back([preview, thumbnail] { preview->sprite = thumbnail->sprite; });
    Text* status = panel.status;
    Verdane::UIScreen* screen = panel.screen;
    const std::string text = share->sShareText;
    photo.thumbnail->onClick.AddListener([screen, status, text] {
        status->text = "Saves the picture to your Pictures folder and copies " + text + " to paste with it.";
        screen->ToggleOnOff(true, false);
    });
    panel.save->onClick.AddListener([share, status] {
        status->text = "Saving\xE2\x80\xA6";
        share->ShareImage();
    });
    share->onShared = [status, text](const Verdane::ShareResult& r) {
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
void WirePhotoMode(const PhotoMode& photo, GardenScene& garden, GardenCapture& out, const Built& b, Scene& s) {
    Verdane::UIStateManager* states = garden.hud.states;
    if (states)
        if (auto state = states->GetStateByName(Verdane::UIStates::Screenshot)) state->oScreen = photo.screen;
    out.photoPanel = photo.screen;
    photo.back->onClick.AddListener([states] {
        if (states) states->UI_Back();
    });
    Verdane::ScreenshotShare* share = out.share;
    Verdane::CaptureNotice* notice = out.notice;
    Verdane::Share* shareButton = out.shareButton;
    photo.photo->onClick.AddListener([share, shareButton, notice] {
        if (notice) notice->Hide();
        // The component's own button: its sound, then the picture through the game's handler.
        share->PlaySound();
        shareButton->TakeScreenshot();
    });
    Verdane::GifControl* gif = out.gif;
    photo.gif->onClick.AddListener([gif] {
        if (gif->IsRecording()) gif->Stop();
        else gif->RecordClip();
    });
    Transform* panel = garden.hud.hud.inGamePanel ? garden.hud.hud.inGamePanel->transform() : nullptr;
    Transform* controls = panel ? panel->Find("InGameControls") : nullptr;
    if (!controls) return;
    SceneObject* button = Place(s, "PhotoButton", controls, b.content.value("photoButton", json::object()));
    out.photoButton = IconButton(s, button, 0xe412, "", b.style, b.style.panel);
    out.photoButton->onClick.AddListener([states] {
        if (states) states->SetUIState(Verdane::UIStates::Screenshot, false);
    });
}

// What F12 leaves out of the picture: every control, the warnings and the capture's own marks.
void ListHidden(Scene& s, GardenScene& garden, const PhotoMode& photo, const SharePanel& panel, GardenCapture& out) {
    std::vector<Weak<SceneObject>>& hide = out.screenshot->toHideForScreenshot;
    Transform* inGame = garden.hud.hud.inGamePanel ? garden.hud.hud.inGamePanel->transform() : nullptr;
    if (Transform* controls = inGame ? inGame->Find("InGameControls") : nullptr) hide.emplace_back(controls->gameObject());
    if (garden.hud.hud.fastGrowthButton) hide.emplace_back(garden.hud.hud.fastGrowthButton->gameObject());
    if (auto* low = s.FindObjectOfType<Verdane::LowWaterIndicator>()) hide.emplace_back(low->gameObject());
    hide.emplace_back(photo.panel);
    hide.emplace_back(panel.screen->gameObject());
    if (out.notice) hide.emplace_back(out.notice->gameObject());
    if (SceneObject* marker = s.Find("RecordingMarker")) hide.emplace_back(marker);
}

// A finished capture is also copied into the pictures folder, where the player looks for it, and
// the player is told where it went.
void CopyToPictures(Scene& scene, Weak<Verdane::CaptureNotice> notice, const std::string& path, const std::string& what) {
    auto tell = [notice](const std::string& line) {
        if (auto* n = notice.Get()) n->Show(line);
    };
    PlatformServices& platform = scene.Service<PlatformServices>();
    const std::string pictures = platform.shell().PicturesFolder();
    const std::string inGameFolder = what + " saved as " + FileNameOf(path) + " in the game's folder";
    if (pictures.empty()) return tell(inGameFolder);
    const size_t dot = path.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    const std::string copy =
        Verdane::CaptureFiles::Join(pictures, "Verdane_" + FormatDate(platform.clock().Now(), "yyyy-MM-dd_HH-mm-ss") + extension);
    scene.Service<BackgroundJobs>().Post([path, copy, tell, inGameFolder, what]() -> BackgroundJobs::Continuation {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string written = bytes.empty() ? std::string() : NewFile::Write(copy, bytes);
        return [tell, written, inGameFolder, what] { tell(written.empty() ? inGameFolder : what + " saved to Pictures as " + FileNameOf(written)); };
    });
}

void WireSaved(Scene& s, GardenCapture& out) {
    Weak<Verdane::CaptureNotice> notice(out.notice);
    Scene* scene = &s;
    out.recorder->onSaved = [scene, notice](const std::string& path) {
        if (!path.empty()) return CopyToPictures(*scene, notice, path, "GIF");
        if (auto* n = notice.Get()) n->Show("The GIF had no frames and was not kept");
    };
    out.screenshot->onSaved = [scene, notice](const std::string& path) {
        if (!path.empty()) return CopyToPictures(*scene, notice, path, "Screenshot");
        if (auto* n = notice.Get()) n->Show("The screenshot could not be saved");
    };
}

} // namespace

GardenCapture AssembleCapture(Scene& scene, const std::string& contentDir, GardenScene& garden, bool unpaced) {
    GardenCapture out;
    Built b;
    b.content = ReadContent(contentDir + "/capture/capture.json");
    b.style = ReadStyle(b.content);
    b.overlay = OverlayCanvas(scene);
    out.screenshot = MakeScreenshot(scene, b.content);
    MakeRecorder(scene, b.content, out);
    out.recorder->bWaitForWorker = unpaced;
    if (garden.clock) out.gif->oClock = garden.clock;
    MakeRecordingMarker(scene, b, out.recorder);
    out.notice = MakeNotice(scene, b);
    SharePanel panel = MakeSharePanel(scene, b);
    Verdane::ScreenFlash* flash = MakeFlash(scene, b); // last: drawn over everything
    out.screenshot->oFlash = flash;
    if (garden.hud.hud.canvas) {
        PhotoMode photo = MakePhotoMode(scene, b, garden);
        WireShare(scene, b, photo, panel, out);
        out.share->oFlash = flash;
        WirePhotoMode(photo, garden, out, b, scene);
        ListHidden(scene, garden, photo, panel, out);
    }
    WireSaved(scene, out);
    auto* keys = scene.CreateObject("CaptureKeys")->AddComponent<CaptureKeys>();
    keys->screenshot = out.screenshot;
    keys->gif = out.gif;
    return out;
}

} // namespace VerdaneApp
