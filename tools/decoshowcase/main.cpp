// Renders the decoration art in the real garden for looking at: every decoration on the soil next
// to a grown tree (plain, held, locked), line-ups of them all, the catalogue icons on light and
// dark cards and the lock marker's two animations. Writes PNG sheets into --out.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneAssembly.h"
#include "care/WaterManager.h"
#include "decoration/models/DecorationTemplates.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "input/CameraController.h"
#include "input/CameraZoom.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"

namespace {

using namespace engine;
using Verdane::DecorationTemplates::kDecorationFolder;
using Verdane::DecorationTemplates::kTimedUnlockFolder;

using Image = std::shared_ptr<Texture>;

// Every frame advances the scene by this fixed amount whatever the real speed of the machine, so
// counts of frames stand for scene time: 30 frames are one second.
constexpr float kDt = 1.0f / 30.0f;
constexpr float kPlacedScale = 1.25f; // a decoration as the player first places it

struct Options {
    std::string out = "showcase";
    int width = 1280, height = 720;
    int days = 8;
};

struct Placed {
    std::string name;
    SceneObject* object = nullptr;
};

// The calls build on each other: Open makes the window and scene, GrowTree grows the tree and
// hands over the camera, and PlaceAll fills the two lists. Only then can the sheet methods run, in
// any order, because each one hides what it showed and puts the material values it changed back to
// 0.
class Showcase {
  public:
    explicit Showcase(const Options& o) : o_(o) {}

    bool Open();
    void GrowTree();
    void PlaceAll();
    void CloseUps(const std::vector<Placed>& set, const std::string& file);
    void LineUp(const std::vector<Placed>& set, const std::string& file);
    void Icons(const std::string& file, Color card);
    void LockMarker(const std::string& file);

    // Filled by PlaceAll and hidden between sheets. The pointers refer to objects living in
    // scene_, so they must not be used after the scene is gone.
    std::vector<Placed> decorations, unlocks;

  private:
    void Step(int frames);
    Image Shot();
    void Frame(Vector3 centre, float radius, float yaw, float pitch);
    Vector3 OnSoil(float x, float z);
    Bounds TreeBounds();
    void SetAll(const Placed& p, const char* property, float value);
    void Save(const Texture& t, const std::string& file);

    Options o_;
    // Declaration order matters from here on, since members are destroyed in reverse. The scene
    // goes before the resources, input, files, clock and app info it was given pointers to, and
    // the device goes before the window whose GL functions it was built from.
    SdlWindow window_;
    std::unique_ptr<GlRenderDevice> device_;
    Resources resources_;
    InputState input_;
    std::unique_ptr<DesktopFileSystem> files_;
    SystemClock clock_;
    DesktopAppInfo app_;
    std::unique_ptr<Scene> scene_;
    SceneRenderer renderer_;
    VerdaneApp::GardenScene garden_;
    // Null until GrowTree takes it from the garden's rig; Frame and LockMarker use it without a
    // check.
    Camera* camera_ = nullptr;
};

// A box-filtered copy of the image at 1/factor of its size.
Image Shrink(const Texture& t, int factor) {
    // Integer division drops a remainder at the right and top edges: a width of 1281 at factor 2
    // gives 640 columns, and source column 1280 is not read.
    auto image = std::make_shared<Texture>(t.width() / factor, t.height() / factor);
    Texture& out = *image;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    Color32 c = t.GetPixel(x * factor + dx, y * factor + dy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            // The averages round down: four reds of 10, 10, 10 and 13 sum to 43 and give 10.
            const int n = factor * factor;
            out.SetPixel(x, y,
                         {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                          static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)});
        }
    return image;
}

// Copies src into dst with its lower left corner at (x, y), blending by src's alpha.
void Blit(Texture& dst, const Texture& src, int x0, int y0) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            Color s = src.GetPixel(x, y).ToColor(), d = dst.GetPixel(x0 + x, y0 + y).ToColor();
            // The source colour is given alpha 1 before the blend, so an opaque sheet stays
            // opaque. With s.a at 0.25 the colour moves a quarter of the way towards the source,
            // while alpha goes from 1 to 1.
            dst.SetPixel(x0 + x, y0 + y, Color32::FromColor(Color::Lerp(d, {s.r, s.g, s.b, 1.0f}, s.a)));
        }
}

// (x0, y0) is the lower left corner of the cut, in the same bottom-up coordinates as Blit.
Image Crop(const Texture& t, int x0, int y0, int w, int h) {
    auto out = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out->SetPixel(x, y, t.GetPixel(x0 + x, y0 + y));
    return out;
}

bool Showcase::Open() {
    WindowSettings ws;
    ws.width = o_.width;
    ws.height = o_.height;
    ws.vsync = false;
    if (!window_.Open(ws)) {
        std::fprintf(stderr, "decoshowcase: %s\n", window_.error().c_str());
        return false;
    }
    // The device needs the GL functions of an open window, so it cannot be created earlier than
    // this.
    device_ = std::make_unique<GlRenderDevice>(window_.gles());
    scene_ = std::make_unique<Scene>(&resources_, &input_, 0x5eed);
    window_.FillScreen(scene_->screen());
    const std::string data = (std::filesystem::temp_directory_path() / "verdane_decoshowcase").string();
    std::filesystem::remove_all(data); // a new tree every time; never the player's saves
    files_ = std::make_unique<DesktopFileSystem>(data);
    // Files, clock and app info are registered before AssembleGarden, so they are already in place
    // while the scene is being built. The platform gets bare pointers; this object keeps
    // ownership.
    PlatformServices& platform = scene_->Service<PlatformServices>();
    platform.SetFiles(files_.get());
    platform.SetClock(&clock_);
    platform.SetApp(&app_);
    garden_ = VerdaneApp::AssembleGarden(*scene_, std::string(VERDANE_CONTENT_DIR), PlatformKind::DesktopLinux);
    // Makes missing parent folders too and accepts a folder that already exists. This overload
    // throws if the folder cannot be created.
    std::filesystem::create_directories(o_.out);
    return true;
}

void Showcase::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Refilled ahead of each frame, not once per call, so the level is full at the start of
        // every step even in the long runs of GrowTree.
        if (garden_.waterManager)
            garden_.waterManager->SetWaterLevel(1.0f); // a kept tree is a watered tree
        scene_->Step(kDt);
        input_.NewFrame();
    }
}

void Showcase::GrowTree() {
    Step(3);
    // Each round covers two days. With 8 days, done takes 0, 2, 4 and 6: four growth runs with
    // three skips of 48 hours between them. An odd count rounds up, so 7 also gives four, and 0 or
    // less leaves the tree as it starts.
    for (int done = 0; done < o_.days; done += 2) {
        if (done > 0)
            garden_.clock->DebugSkipHours(48.0f);
        garden_.clock->UI_StartFastGrowthButton();
        // About 3.7 seconds of scene time for each growth run before the clock is moved on again.
        Step(110);
    }
    // From here the camera is ours: it leaves the rig and the rig stops.
    if (garden_.rig.controller)
        garden_.rig.controller->SetEnabled(false);
    if (garden_.rig.zoom)
        garden_.rig.zoom->SetEnabled(false);
    // The controller and zoom are switched off first, as they could otherwise move the camera
    // between Frame and the picture.
    camera_ = garden_.rig.camera;
    camera_->transform()->SetParent(nullptr, true);
    // Keeps the game's interface out of the pictures.
    if (garden_.hud.hud.canvas)
        garden_.hud.hud.canvas->gameObject()->SetActive(false);
}

// Drops a ray from y = 50 down to y = -50 and takes the first reported hit on an object tagged
// "Dirt". Other colliders in the way, such as a decoration, are passed over. Where no soil is hit,
// the point falls back to height 0.
Vector3 Showcase::OnSoil(float x, float z) {
    for (const RaycastHit& hit : Physics::RaycastAll(*scene_, Ray({x, 50.0f, z}, Vector3::down()), 100.0f))
        if (hit.collider && hit.collider->gameObject()->tag() == "Dirt")
            return hit.point;
    return {x, 0.0f, z};
}

void Showcase::PlaceAll() {
    SceneObject* holder = scene_->CreateObject("Decorations");
    for (auto [folder, list] :
         {std::pair{kDecorationFolder, &decorations}, std::pair{kTimedUnlockFolder, &unlocks}})
        for (const Template* t : resources_.LoadAllTemplates(folder)) {
            SceneObject* o = scene_->Instantiate(*t, holder->transform());
            o->transform()->SetLocalScale(Vector3::one() * kPlacedScale);
            // Everything starts hidden, so a sheet shows only the objects it switches on itself.
            o->SetActive(false);
            list->push_back({t->name, o});
        }
    Step(1);
}

Bounds Showcase::TreeBounds() {
    Bounds b({0, 10, 0}, {10, 20, 10});
    if (!garden_.tree)
        return b;
    for (MeshFilter* f : garden_.tree->gameObject()->GetComponentsInChildren<MeshFilter>()) {
        if (!f->mesh || f->mesh->vertexCount() == 0)
            continue;
        const Bounds& m = f->mesh->bounds();
        Matrix4x4 w = f->transform()->localToWorldMatrix();
        b.Encapsulate(w.MultiplyPoint3x4(m.min()));
        b.Encapsulate(w.MultiplyPoint3x4(m.max()));
    }
    return b;
}

// Places the camera so that a sphere of the given radius round centre just fits the view. Angles
// are in degrees: yaw 0 and pitch 0 look from the -z side, a positive yaw moves the camera towards
// +x and a positive pitch raises it.
void Showcase::Frame(Vector3 centre, float radius, float yaw, float pitch) {
    const float vHalf = camera_->fieldOfView * 0.5f * Mathf::Deg2Rad;
    // The aspect ratio scales the tangent of the half angle, not the angle itself. With a 60
    // degree field of view, 16:9 gives about 45.7 degrees sideways and 9:16 about 18.
    const float hHalf = std::atan(std::tan(vHalf) * camera_->aspect());
    // The narrower half angle decides. At 30 degrees the sine is 0.5, so a radius of 24 puts the
    // camera 48 units away.
    const float distance = radius / std::sin(std::min(vHalf, hHalf));
    const float y = yaw * Mathf::Deg2Rad, p = pitch * Mathf::Deg2Rad;
    // A vector of length 1, so multiplying it by distance gives exactly that distance from centre.
    Vector3 from{std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)};
    camera_->transform()->SetPosition(centre + from * distance);
    camera_->transform()->LookAt(centre);
}

Image Showcase::Shot() {
    // Lets the scene take in changes made since the last picture. Each shot therefore also moves
    // animations on by one frame, which LockMarker's timing has to count in.
    Step(1);
    renderer_.Render(*scene_, *device_);
    auto t = std::make_shared<Texture>();
    // The pixels are read before the swap, because the back buffer's content is not dependable
    // afterwards.
    device_->ReadPixels(nullptr, *t);
    window_.Swap();
    return t;
}

// Writes into the materials of the object and its children. The value stays until it is set again,
// so callers return it to 0 when they are done.
void Showcase::SetAll(const Placed& p, const char* property, float value) {
    for (MeshRenderer* r : p.object->GetComponentsInChildren<MeshRenderer>(true))
        for (const auto& m : r->materials())
            m->SetFloat(property, value);
}

void Showcase::Save(const Texture& t, const std::string& file) {
    const std::string path = o_.out + "/" + file;
    // A failed write is only reported, and the remaining sheets are still made.
    if (!PngFile::Write(path, t))
        std::fprintf(stderr, "decoshowcase: cannot write %s\n", path.c_str());
    else
        std::printf("%s\n", path.c_str());
}

// Each decoration alone on the soil beside the foot of the tree, three times: as placed, held and
// locked at the height of its pulse. One row per decoration, five rows a sheet.
void Showcase::CloseUps(const std::vector<Placed>& set, const std::string& file) {
    const int shrink = 2, rowsPerSheet = 5;
    // A 1280x720 window gives tiles of 640x360, so a full sheet is 1920x1800.
    const int tw = o_.width / shrink, th = o_.height / shrink;
    for (size_t first = 0; first < set.size(); first += rowsPerSheet) {
        // The last sheet is only as tall as it needs to be: 12 decorations make sheets of 5, 5 and
        // 2 rows. An empty set writes nothing.
        const size_t count = std::min<size_t>(rowsPerSheet, set.size() - first);
        Texture sheet(tw * 3, th * static_cast<int>(count), {40, 40, 40, 255});
        for (size_t k = 0; k < count; ++k) {
            const Placed& p = set[first + k];
            p.object->SetActive(true);
            p.object->transform()->SetPosition(OnSoil(30.0f, -14.0f));
            p.object->transform()->SetRotation(Quaternion::Euler(0, -20, 0));
            Step(1);
            Bounds b = Bounds(p.object->transform()->position(), Vector3::one());
            if (auto* box = p.object->GetComponent<BoxCollider>())
                b = box->bounds();
            // The decoration and the trunk it stands beside, from the front and a little above.
            Vector3 centre{b.center.x * 0.55f, std::max(b.max().y * 0.55f, 8.0f), b.center.z * 0.6f};
            // The centre is pulled towards the trunk at the origin: a box centred on x = 30 is
            // framed round x = 16.5. The radius never falls below 24, so extents of length 10 give
            // 24 instead of 16, while length 20 gives 32.
            Frame(centre, std::max(b.extents.Magnitude() * 1.6f, 24.0f), 10, 16);
            // Image rows count from the bottom, so the first decoration gets the highest row: with
            // five on the sheet, k = 0 goes to row 4.
            const int row = static_cast<int>(count - 1 - k);
            // Pairs of _Selected and _Locked, one for each column from left to right.
            const float states[3][2] = {{0, 0}, {1, 0}, {0, 0.85f}};
            for (int s = 0; s < 3; ++s) {
                SetAll(p, "_Selected", states[s][0]);
                SetAll(p, "_Locked", states[s][1]);
                Blit(sheet, *Shrink(*Shot(), shrink), s * tw, row * th);
            }
            // Only _Locked needs clearing, since the last state already left _Selected at 0.
            SetAll(p, "_Locked", 0);
            p.object->SetActive(false);
        }
        Save(sheet, file + "_" + std::to_string(first / rowsPerSheet + 1) + ".png");
    }
}

// All of them at once round the tree, in the default framing of the whole pot.
void Showcase::LineUp(const std::vector<Placed>& set, const std::string& file) {
    const size_t n = set.size();
    for (size_t i = 0; i < n; ++i) {
        const bool outer = i % 2 == 0;
        // Spreads the set over an arc from 200 to 340 degrees, the side nearer the camera. The
        // half step keeps both ends free: seven objects stand 20 degrees apart, from 210 to 330.
        float a = (200.0f + 140.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n)) * Mathf::Deg2Rad;
        // Neighbours alternate between two rings, so they overlap less in the picture.
        float r = outer ? 82.0f : 52.0f;
        set[i].object->SetActive(true);
        set[i].object->transform()->SetPosition(OnSoil(std::cos(a) * r, std::sin(a) * r));
        // Fronts face -z, towards the default camera; a little turned each, as a player leaves them.
        set[i].object->transform()->SetRotation(
            Quaternion::Euler(0, -20.0f + 12.0f * static_cast<float>(i % 4), 0));
    }
    const float portrait = o_.height > o_.width ? 1.0f : 0.0f;
    // A window taller than it is wide uses radius 95 instead of 120. Frame fits the narrower side,
    // which would otherwise push the camera far back.
    Frame({0, 28.0f, -20.0f}, 120.0f - portrait * 25.0f, 0, 24);
    Save(*Shot(), file + ".png");
    for (const Placed& p : set)
        SetAll(p, "_Selected", 1.0f);
    Save(*Shot(), file + "_held.png");
    for (const Placed& p : set) {
        // Cleared in the same pass that sets _Locked, so the last picture shows the locked look
        // without the held one.
        SetAll(p, "_Selected", 0.0f);
        SetAll(p, "_Locked", 0.85f);
    }
    Save(*Shot(), file + "_locked.png");
    for (const Placed& p : set) {
        SetAll(p, "_Locked", 0.0f);
        p.object->SetActive(false);
    }
}

void Showcase::Icons(const std::string& file, Color card) {
    std::vector<std::string> names;
    for (const Placed& p : decorations)
        names.push_back(p.name);
    for (const Placed& p : unlocks)
        names.push_back(p.name);
    // Rounds the row count up: 12 names in five columns need (12 + 4) / 5 = 3 rows.
    const int cell = 272, cols = 5, rows = static_cast<int>((names.size() + cols - 1) / cols);
    Texture sheet(cell * cols, cell * rows, Color32::FromColor(card));
    for (size_t i = 0; i < names.size(); ++i) {
        auto icon =
            resources_.Load<Texture>(std::string(Verdane::DecorationTemplates::kIconFolder) + "/" + names[i]);
        // A missing icon leaves its cell as bare card, and the later icons keep their places.
        if (!icon)
            continue;
        int col = static_cast<int>(i % cols), row = rows - 1 - static_cast<int>(i / cols);
        // Centres the icon in its cell; one of 256 pixels gets a margin of 8 on each side.
        Blit(sheet, *icon, col * cell + (cell - icon->width()) / 2, row * cell + (cell - icon->height()) / 2);
    }
    Save(sheet, file);
}

// The padlock a dozen units before the camera, snapping shut and then springing open.
void Showcase::LockMarker(const std::string& file) {
    // The camera must be set first, since the marker's position and direction are both worked out
    // from it.
    Frame({0, 20, 0}, 60, 0, 15);
    const Vector3 eye = camera_->transform()->position();
    const Vector3 at = eye + camera_->transform()->forward() * 12.0f;
    SceneObject* marker = scene_->Instantiate(Verdane::DecorationTemplates::kLockTemplate);
    marker->transform()->SetPosition(at);
    marker->transform()->SetRotation(Quaternion::LookRotation(eye - at));
    auto* animator = marker->GetComponent<Animator>();
    // At 1280x720 each crop is a square of 180 pixels, and the strip is 1260x360.
    const int crop = o_.height / 4, frames = 7;
    Texture strip(crop * frames, crop * 2, {40, 40, 40, 255});
    const char* states[2] = {"Locked", "Unlocked"};
    for (int s = 0; s < 2; ++s) {
        animator->Play(states[s]);
        // Shot steps one frame and the loop two more, so columns lie three frames, or 0.1 s,
        // apart. The first shows the animation one frame after Play and the seventh 19 frames
        // after it.
        for (int f = 0; f < frames; ++f) {
            Image shot = Shot();
            // The marker lies on the camera's axis, so the crop is taken round the middle of the
            // picture. "Locked" fills the upper row and "Unlocked" the lower.
            Blit(strip, *Crop(*shot, o_.width / 2 - crop / 2, o_.height / 2 - crop / 2, crop, crop), f * crop,
                 (1 - s) * crop);
            Step(2); // 0.067 s a column
        }
    }
    scene_->Destroy(marker);
    Save(strip, file);
}

// An unknown argument, or an option at the end without its value, reaches the last branch and
// fails. Text that is no number after --days counts as 0.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            o.out = argv[++i];
        else if (a == "--window" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2)
                return false;
        } else if (a == "--days" && i + 1 < argc)
            o.days = std::atoi(argv[++i]);
        else
            return false;
    }
    return o.width > 0 && o.height > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: decoshowcase [--out DIR] [--window WxH] [--days N]\n");
        return 2;
    }
    // The final 0 keeps a driver already set in the environment. This has to come before Open, as
    // SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Showcase s(o);
    if (!s.Open())
        return 1;
    s.GrowTree();
    s.PlaceAll();
    // Goes into the names of the sheets that depend on the window, so runs at different sizes can
    // share a folder. The icon sheets do not depend on it.
    const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
    s.LineUp(s.decorations, "lineup_" + size);
    s.LineUp(s.unlocks, "unlocks_" + size);
    s.CloseUps(s.decorations, "closeups_" + size);
    s.CloseUps(s.unlocks, "closeups_unlocks_" + size);
    s.Icons("icons_light.png", {0.95f, 0.93f, 0.88f, 1.0f});
    s.Icons("icons_dark.png", {0.22f, 0.25f, 0.28f, 1.0f});
    s.LockMarker("lock_marker_" + size + ".png");
    return 0;
}
