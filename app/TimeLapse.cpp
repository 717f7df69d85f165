/*
 * Replays the readable snapshots of one save slot in a private garden and films them into an
 * animated GIF and a PNG contact sheet. RenderTimeLapse drives it: OpenStage assembles the garden
 * on an in-memory copy of the game files, ReadHistory loads the snapshots from the real data
 * folder, and Framing fits them all into one box. Each snapshot then replaces the tree before it,
 * is stepped twice and is drawn by Film while PlaceCamera moves along the arc. The Stage is the
 * shared state, and the save classes are reached through singletons, so the garden must be
 * assembled before they are used.
 */
#include "TimeLapse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "SceneAssembly.h"
#include "capture/CaptureFiles.h"
#include "engine/gif/GifEncoder.h"
#include "engine/gif/GifWriterThread.h"
#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/NewFile.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderCapture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "persistence/TreeDocumentReader.h"
#include "persistence/TreeSnapshots.h"
#include "simulation/TreeManager.h"

namespace VerdaneApp {

using namespace engine;

namespace {

// Scene seconds per step, fixed however long a frame takes to draw; the 150 settling steps below
// come to 3 seconds.
constexpr float kStep = 0.02f;
constexpr int kSettleFrames = 150;
constexpr float kFieldOfView = 32.0f;
constexpr float kPitch = 16.0f;   // degrees the camera looks down
constexpr float kMargin = 1.08f;  // room around the tree and pot
constexpr Color kSheetGround{0.96f, 0.95f, 0.91f, 1.0f};

// The game's own files, copied so the garden opens the slot as the game would, with its pot; the
// garden then writes only to this copy.
void CopyGameFiles(const IFileSystem& from, IFileSystem& to) {
    // A file that cannot be read is skipped, so the copy may hold less than the folder does.
    for (const char* name : {"settings.bns", "saveslots.bns"})
        if (auto bytes = from.ReadAllBytes(name)) to.WriteBytes(name, *bytes);
    to.CreateDirectory("Saves");
    for (const std::string& name : from.ListFiles("Saves"))
        if (auto bytes = from.ReadAllBytes("Saves/" + name)) to.WriteBytes("Saves/" + name, *bytes);
}

// One day of the history. The parsed document is kept because LoadTree takes it later; of the tree
// read from it only the bounds remain.
struct Snapshot {
    int day = 0;
    std::unique_ptr<pugi::xml_document> doc;
    Bounds bounds;
    bool hasBounds = false;
};

// The first point replaces the box instead of growing it, since growing a default box would pull
// its own starting position into the frame. Callers start with has set to false.
void Encapsulate(Bounds& b, bool& has, Vector3 p) {
    if (!has) b = Bounds(p, Vector3::zero());
    else b.Encapsulate(p);
    has = true;
}

// Walks the branches depth first. Positions go in as saved, without a transform, and Framing joins
// them with the pot's world bounds, so both have to be in the same space.
void NodeBounds(const std::vector<Verdane::SavedBranch>& branches, Bounds& b, bool& has) {
    for (const Verdane::SavedBranch& branch : branches) {
        for (const Verdane::SavedNode& n : branch.nodes) Encapsulate(b, has, n.vPosition);
        NodeBounds(branch.children, b, has);
    }
}

// A day that cannot be decompressed, parsed or read as a tree is left out. The result may
// therefore be empty or shorter than the list of days, and an index into it is not a day number.
std::vector<Snapshot> ReadHistory(const IFileSystem& files, const std::string& folder) {
    std::vector<Snapshot> out;
    for (int day : Verdane::TreeSnapshots::Days(files, folder)) {
        std::optional<Bytes> bytes = files.ReadAllBytes(folder + "/" + Verdane::TreeSnapshots::FileName(day));
        std::optional<std::string> text = bytes ? Verdane::TreeSnapshots::Decompress(*bytes) : std::nullopt;
        Snapshot s;
        s.day = day;
        s.doc = std::make_unique<pugi::xml_document>();
        const auto* data = text ? reinterpret_cast<const uint8_t*>(text->data()) : nullptr;
        // The test for missing text comes first, so that its size is not asked for when reading or
        // decompressing failed.
        if (!text || !Verdane::TreeDocumentReader::ParseXml({data, text->size()}, *s.doc)) {
            PlatformLog::Get().Warning("Time-lapse: day " + std::to_string(day) + " could not be read; left out");
            continue;
        }
        // This read only serves to find the node positions, so background growth is switched off
        // for it.
        Verdane::TreeReadOptions options;
        options.bCalculateBackgroundGrowth = false;
        if (std::optional<Verdane::TreeDocument> tree = Verdane::TreeDocumentReader::Read(*s.doc, options))
            NodeBounds(tree->roots, s.bounds, s.hasBounds);
        else
            continue;
        out.push_back(std::move(s));
    }
    return out;
}

// A garden of its own: the player's slot opened from a copy of the files, nothing on screen but the
// scene and a caption.
struct Stage {
    // Members are destroyed in reverse order, so on an early return the scene goes before the
    // clock, files, input and resources whose addresses OpenStage hands out. Keep those four alive
    // as long as the scene.
    Resources resources;
    InputState input;
    MemoryFileSystem files;
    SystemClock clock;
    std::unique_ptr<Scene> scene;
    SceneRenderer renderer;
    GardenScene garden;
    // Both point at components created in the scene and stay null until OpenStage has made them.
    Camera* camera = nullptr;
    Text* caption = nullptr;

    // Advances the scene by one fixed step. With a null device nothing is drawn, which spares the
    // settling frames the cost of rendering.
    void Step(RenderDevice* device) {
        scene->BeginFrame(kStep);
        if (device) renderer.Render(*scene, *device);
        scene->EndFrame();
        input.NewFrame();
    }
};

void HideInterface(Stage& st) {
    // The existing canvases go dark before the caption's own canvas is created; the other way
    // round this loop would hide the caption too.
    for (Canvas* c : st.scene->FindObjectsOfType<Canvas>()) c->gameObject()->SetActive(false);
    SceneObject* root = st.scene->CreateObject("TimeLapseCaption");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {480, 320};
    SceneObject* text = st.scene->CreateObject("Day", root->transform());
    auto* rt = text->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0, 0};
    // The anchors stretch the box along the bottom edge, and the negative width leaves 12 units
    // free on both sides: at the reference width of 480 it runs from 12 to 468.
    rt->sizeDelta = {-24, 30};
    rt->SetAnchoredPosition({12, 8});
    st.caption = text->AddComponent<Text>();
    st.caption->font = "Bold";
    st.caption->fontSize = 17;
    st.caption->color = {1, 1, 1, 0.95f};
    st.caption->alignment = TextAnchor::LowerLeft;
    st.caption->wrap = false;
}

void MakeCamera(Stage& st) {
    // The game's camera gives its background and clip planes and is then disabled, so the film is
    // seen through a camera that only PlaceCamera moves.
    if (Camera* main = st.scene->mainCamera()) {
        SceneObject* o = st.scene->CreateObject("TimeLapseCamera");
        st.camera = o->AddComponent<Camera>();
        st.camera->backgroundColor = main->backgroundColor;
        st.camera->nearClipPlane = main->nearClipPlane;
        st.camera->farClipPlane = main->farClipPlane;
        main->SetEnabled(false);
    }
}

bool OpenStage(const TimeLapseJob& job, const IFileSystem& real, RenderDevice& device, Stage& st, std::string& error) {
    CopyGameFiles(real, st.files);
    st.scene = std::make_unique<Scene>(&st.resources, &st.input, 7);
    PlatformServices& platform = st.scene->Service<PlatformServices>();
    // The memory copy and the clock are set before AssembleGarden, so that the garden finds the
    // copy from its first file access on.
    platform.SetFiles(&st.files);
    platform.SetClock(&st.clock);
    st.scene->Service<RenderCapture>().SetDevice(&device);
    // The screen has the enlarged size that Film renders at: 960 by 640 for the default 480 by 320
    // with a supersample of 2.
    st.scene->screen().width = job.width * job.supersample;
    st.scene->screen().height = job.height * job.supersample;
    st.garden = AssembleGarden(*st.scene, job.contentDir, PlatformKind::DesktopLinux);
    st.Step(&device); // the slot opens on the first frame
    Verdane::SaveSlots* slots = Verdane::SaveSlots::Instance();
    if (!slots || (job.slot >= 0 && !slots->IsValidIndex(job.slot))) {
        error = "no save slot " + std::to_string(job.slot);
        return false;
    }
    // A negative slot keeps whichever one the garden opened by itself; a requested slot is loaded
    // only if it is not already the open one.
    if (job.slot >= 0 && Verdane::ExternalFiles::Instance() && Verdane::ExternalFiles::Instance()->iLastSaveSlot != job.slot)
        slots->LoadSlot(job.slot, true);
    HideInterface(st);
    MakeCamera(st);
    // The background settles into the garden's colours before filming starts.
    for (int i = 0; i < kSettleFrames; ++i) st.Step(nullptr);
    // Without a main camera MakeCamera creates none, and the stage then counts as not opened.
    return st.camera != nullptr;
}

// The pot, its stand and every snapshot's tree in one box, so the framing holds still as it grows.
Bounds Framing(Stage& st, const std::vector<Snapshot>& history) {
    Bounds all;
    bool has = false;
    for (const Snapshot& s : history)
        if (s.hasBounds) {
            // Two opposite corners are enough to take in a whole axis-aligned box.
            Encapsulate(all, has, s.bounds.min());
            Encapsulate(all, has, s.bounds.max());
        }
    for (SceneObject* pot : st.scene->FindObjectsWithTag("Pot"))
        for (MeshRenderer* r : pot->GetComponentsInChildren<MeshRenderer>()) {
            Bounds b;
            if (!r->WorldBounds(b)) continue;
            Encapsulate(all, has, b.min());
            Encapsulate(all, has, b.max());
        }
    return all;
}

// Close enough that the pot's round width and the tree's height fill the frame from every side of
// the circle.
void PlaceCamera(Camera& cam, const Bounds& frame, float yawDegrees, float aspect) {
    // Half the width, at least 1 so that a tiny or empty box still gives a usable distance. The
    // larger of x and z is taken because the camera circles.
    const float across = std::max({1.0f, frame.extents.x, frame.extents.z});
    const float pitch = kPitch * Mathf::Deg2Rad;
    const float up = frame.extents.y * std::cos(pitch) + across * std::sin(pitch);
    const float halfV = kFieldOfView * 0.5f * Mathf::Deg2Rad;
    const float halfH = std::atan(std::tan(halfV) * aspect);
    // The larger of the distances needed for width and height wins; adding across moves the camera
    // from the centre plane to in front of the near side. For extents 1, 2, 1 and an aspect of
    // 1.5, up is about 2.2, the width needs 2.3 and the height 7.7, so the camera stands about 9.3
    // away.
    const float distance = std::max(across / std::tan(halfH), up / std::tan(halfV)) * kMargin + across;
    const Quaternion look = Quaternion::Euler(kPitch, yawDegrees, 0);
    cam.fieldOfView = kFieldOfView;
    cam.transform()->SetPositionAndRotation(frame.center - look * Vector3::forward() * distance, look);
}

std::string DayCaption(const std::string& name, int day) {
    const std::string d = "day " + std::to_string(day);
    // The escaped bytes are a middle dot in UTF-8. A nameless tree gets just "day 12".
    return name.empty() ? d : name + "  \xC2\xB7  " + d;
}

// One frame of the film: the whole frame (the caption too) into a target, averaged down.
GifImage Film(Stage& st, RenderDevice& device, const TimeLapseJob& job) {
    RenderTarget target(job.width * job.supersample, job.height * job.supersample);
    // Drawing goes to the target instead of the window, and is switched back before the target
    // goes out of scope. The scene is not stepped here, so the pictures of one snapshot differ
    // only by the camera.
    device.SetWindowTarget(&target);
    st.renderer.Render(*st.scene, device);
    device.SetWindowTarget(nullptr);
    Texture pixels;
    GifImage frame;
    // An empty picture marks the failure, and RenderTimeLapse skips it.
    if (!device.ReadPixels(&target, pixels)) return frame;
    device.ReleaseTarget(&target);
    frame.width = pixels.width();
    frame.height = pixels.height();
    frame.rgba = pixels.pixels();
    // Every fourth byte is alpha; it is set to opaque so that whatever the render left there does
    // not reach the outputs.
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    return GifWriterThread::Downsample(frame, job.supersample);
}

struct Sheet {
    Texture image;
    int columns = 1, tileW = 1, tileH = 1, gap = 8;

    void Begin(int count, const TimeLapseJob& job) {
        columns = std::max(1, std::min(job.sheetColumns, count));
        tileW = job.sheetTileWidth;
        tileH = tileW * job.height / job.width;
        // Rounds up so that a partly filled last row gets its space: 14 tiles in 6 columns need 3
        // rows. With 240 by 160 tiles and a gap of 8 the sheet is 1496 by 512.
        const int rows = (count + columns - 1) / columns;
        image.Resize(columns * (tileW + gap) + gap, rows * (tileH + gap) + gap, Color32::FromColor(kSheetGround));
    }
    // Tiles go left to right, top to bottom; the sheet and the frames both run bottom to top.
    void Put(int index, const GifImage& frame) {
        const int col = index % columns, row = index / columns;
        const int x0 = gap + col * (tileW + gap);
        // Rows are counted down from the upper edge although y grows upwards. In that 512 high
        // sheet, tile 8 is column 2 of row 1, so x0 is 504, top is 336 and its pixels fill y 176
        // to 335.
        const int top = image.height() - gap - row * (tileH + gap);
        for (int y = 0; y < tileH; ++y)
            for (int x = 0; x < tileW; ++x) {
                // Takes the nearest lower source pixel without averaging; a 480 wide frame in a
                // 240 wide tile uses every second one.
                const int sx = x * frame.width / tileW, sy = y * frame.height / tileH;
                const uint8_t* p = &frame.rgba[(static_cast<size_t>(sy) * frame.width + sx) * 4];
                image.SetPixel(x0 + x, top - tileH + y, Color32{p[0], p[1], p[2], 255});
            }
    }
};

} // namespace

TimeLapseResult RenderTimeLapse(const TimeLapseJob& job, RenderDevice& device, const TimeLapseProgress& progress) {
    TimeLapseResult result;
    DesktopFileSystem real(job.dataDir);
    Stage st;
    if (!OpenStage(job, real, device, st, result.error)) return result;
    const Verdane::SaveSlots* slots = Verdane::SaveSlots::Instance();
    // Read after OpenStage, so it names the slot really open, also when the job asked for -1.
    const int slot = Verdane::ExternalFiles::Instance()->iLastSaveSlot;
    const std::string tree = slots->l_oSaveSlots[static_cast<size_t>(slot)].GetPersistantFilePath();
    std::vector<Snapshot> history = ReadHistory(real, Verdane::TreeSnapshots::FolderFor(tree));
    result.snapshots = static_cast<int>(history.size());
    if (history.empty()) {
        result.error = "the tree of slot " + std::to_string(slot) + " has no history yet";
        return result;
    }
    // Rounds up so that the film has at least minFrames: 14 snapshots get 3 frames each, 42 in
    // all, while 60 snapshots get one each. The check for an empty history above keeps the divisor
    // from being zero.
    const int perSnapshot = std::max(1, (job.minFrames + result.snapshots - 1) / result.snapshots);
    const int total = perSnapshot * result.snapshots;
    const Bounds frame = Framing(st, history);
    // Taken once, so that the GIF and the sheet are named after the same moment.
    const DateTime now = st.clock.Now();
    GifEncoder gif;
    gif.SetDelay(job.frameDelayMs);
    // Opened before the filming, so a file that cannot be created ends the job early.
    if (!gif.Open(Verdane::CaptureFiles::Join(job.dataDir, Verdane::CaptureFiles::TimeLapseName(now, ".gif")))) {
        result.error = gif.error();
        return result;
    }
    Sheet sheet;
    sheet.Begin(result.snapshots, job);
    Verdane::SaveLoadTree* saver = Verdane::SaveLoadTree::Instance();
    const float aspect = static_cast<float>(job.width) / job.height;
    for (int i = 0; i < result.snapshots; ++i) {
        saver->DestroyCurrentTree(true);
        saver->LoadTree(*history[static_cast<size_t>(i)].doc, false, true);
        // Asked for again after each load instead of being kept from the tree before.
        Verdane::TreeManager* treeManager = Verdane::TreeManager::Instance();
        st.Step(&device); // the old tree leaves
        // Tubes are rebuilt on a timer in play; here every snapshot must show its branches at once.
        if (treeManager) treeManager->ForceTubeUpdate();
        st.Step(&device);
        st.caption->text = DayCaption(treeManager ? treeManager->GetTreeName() : std::string(), history[static_cast<size_t>(i)].day);
        for (int k = 0; k < perSnapshot; ++k) {
            const int index = i * perSnapshot + k;
            // The index runs on across snapshots, so the turn is continuous: 42 frames go from -60
            // to +60 degrees in steps of about 2.9. A film of one frame would divide by zero
            // without the max.
            PlaceCamera(*st.camera, frame, -job.orbitDegrees * 0.5f + job.orbitDegrees * index / std::max(1, total - 1), aspect);
            GifImage picture = Film(st, device, job);
            if (picture.rgba.empty()) continue;
            const bool last = index == total - 1;
            gif.AddFrame(picture, last ? GifEncoder::ToCentiseconds(job.lastFrameDelayMs) : -1);
            // The snapshot's last view becomes its tile.
            if (k == perSnapshot - 1) sheet.Put(i, picture);
            ++result.frames;
            if (progress) progress(index + 1, total);
        }
    }
    result.gif = gif.Finish();
    result.sheet = NewFile::Write(Verdane::CaptureFiles::Join(job.dataDir, Verdane::CaptureFiles::TimeLapseName(now, ".png")),
                                  PngFile::Encode(sheet.image));
    // An empty path means that output was not written, and both are needed for success.
    result.ok = !result.gif.empty() && !result.sheet.empty();
    if (!result.ok && result.error.empty()) result.error = gif.error().empty() ? "could not write the outputs" : gif.error();
    // The garden and renderer are declared after the scene and would be destroyed before it;
    // ending it here lets it go while they still exist.
    st.scene.reset();
    return result;
}

} // namespace VerdaneApp
