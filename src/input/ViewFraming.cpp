/*
 * Measures the pot and the tree as upright cylinders, searches for the nearest camera distance and
 * the pivot height at which they fit, and turns the result into zoom limits and a pivot target.
 * Refresh runs that chain at the start, at intervals and when the aspect changes; LateUpdate then
 * applies panning and eases the pivot towards its target. fZoomWeSet holds the zoom last set or
 * seen here, so a different value is taken as the player's choice, which is written to a file
 * after a short delay and read back in Start.
 */
#include "input/ViewFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serial/NetNumberFormat.h"
#include "engine/ui/EventSystem.h"
#include "input/CameraController.h"
#include "input/CameraZoom.h"
#include "simulation/Branch.h"
#include "simulation/LeafGrowth.h"
#include "simulation/TreeManager.h"

namespace Verdane {

using engine::Bounds;
using engine::Vector3;

namespace {

// Each column gives twice this many points, one ring at its bottom and one at its top.
constexpr int kRimSamples = 12;
// Forty halvings shrink a range about a million million times, past what a float can tell apart. A
// fit nests one search in the other, 40 times 41 passes over the points and 40 more at the end, so
// raising this costs by its square.
constexpr int kSearchSteps = 40;

// The camera's axes and the tangents of its half angles. Dividing an offset by depth times tangent
// puts the edges of the view at -1 and 1.
struct Frame {
    Vector3 forward, up, right;
    float tanV, tanH;
};

// No yaw is needed, as the columns are round about the vertical axis and look alike from every
// side. A pitch of 16 degrees gives a forward of about (0, -0.28, 0.96).
Frame FrameOf(const ViewFraming::ViewShape& s) {
    const float p = s.pitchDegrees * engine::Mathf::Deg2Rad;
    Frame f;
    // A positive pitch looks down onto the pot.
    f.forward = {0.0f, -std::sin(p), std::cos(p)};
    f.up = {0.0f, std::cos(p), std::sin(p)};
    f.right = {1.0f, 0.0f, 0.0f};
    f.tanV = std::tan(s.verticalFovDegrees * 0.5f * engine::Mathf::Deg2Rad);
    f.tanH = f.tanV * s.aspect;
    return f;
}

struct Slack {
    float top = 0.0f, bottom = 0.0f, side = 0.0f;
    bool inFront = true;
};

using Points = std::vector<Vector3>;

// How far inside the usable part of the view the farthest points lie (negative: outside).
Slack SlackAt(const Points& points, const Frame& f, const ViewFraming::ViewShape& s, float pivotHeight, float distance) {
    const Vector3 eye = Vector3(0.0f, pivotHeight, 0.0f) - f.forward * distance;
    float maxY = -1e30f, minY = 1e30f, maxX = 0.0f;
    Slack out;
    for (const Vector3& p : points) {
        const Vector3 v = p - eye;
        const float z = Vector3::Dot(v, f.forward);
        // A point level with the eye or behind it would divide by zero or come out mirrored, so it
        // just marks the whole position as unusable.
        if (z <= 1e-3f) {
            out.inFront = false;
            continue;
        }
        const float y = Vector3::Dot(v, f.up) / (z * f.tanV);
        maxY = std::max(maxY, y);
        minY = std::min(minY, y);
        maxX = std::max(maxX, std::fabs(Vector3::Dot(v, f.right)) / (z * f.tanH));
    }
    // The reserves are shares of the full height or width, while the view runs from -1 to 1, hence
    // the doubling. A topReserve of 0.13 puts the upper limit at 0.74, a bottomReserve of 0.08 the
    // lower one at -0.84, and a sideMargin of 0.03 the sides at 0.94.
    out.top = (1.0f - 2.0f * s.topReserve) - maxY;
    out.bottom = minY - (-1.0f + 2.0f * s.bottomReserve);
    out.side = (1.0f - 2.0f * s.sideMargin) - maxX;
    return out;
}

// The pivot height that leaves as much room above the columns as below them.
float CentredHeight(const Points& points, const Frame& f, const ViewFraming::ViewShape& s, float lo, float hi, float distance) {
    // Halves the range on the sign of the difference between the two slacks, so lo has to start
    // below the balanced height and hi above it.
    for (int i = 0; i < kSearchSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        const Slack k = SlackAt(points, f, s, mid, distance);
        // Raising the eye moves the columns down the view: room opens above and closes below.
        if (k.top - k.bottom < 0.0f) lo = mid;
        else hi = mid;
    }
    return 0.5f * (lo + hi);
}

} // namespace

// Searches the distance from outside and centres the height anew for each distance tried, since
// perspective shifts the balance between top and bottom. Without columns it returns a fit of zero
// height and zero distance.
ViewFraming::Fit ViewFraming::FitColumns(const std::vector<Column>& a_oColumns, const ViewShape& a_oShape) {
    const Frame f = FrameOf(a_oShape);
    Points points;
    // Starting from 0 keeps the ground level within the height range, and a size of at least 1
    // keeps the outer search bound away from the inner one when the columns are tiny.
    float lowest = 0.0f, highest = 0.0f, size = 1.0f;
    // The samples' polygon is drawn round the rim, not inside it, so no part of the rim is missed.
    const float outward = 1.0f / std::cos(engine::Mathf::PI / kRimSamples);
    for (const Column& c : a_oColumns) {
        for (int i = 0; i < kRimSamples; ++i) {
            const float a = static_cast<float>(i) * 2.0f * engine::Mathf::PI / kRimSamples;
            // With 12 samples outward is 1 / cos(15 degrees), about 1.035: a rim of radius 1 is
            // sampled at 1.035, where the polygon's sides just touch the circle.
            const float x = c.radius * outward * std::cos(a), z = c.radius * outward * std::sin(a);
            points.push_back({x, c.bottom, z});
            points.push_back({x, c.top, z});
        }
        lowest = std::min(lowest, c.bottom);
        highest = std::max(highest, c.top);
        size = std::max({size, c.radius, c.top - c.bottom});
    }
    Fit fit;
    if (points.empty()) return fit;
    float near = 1.0f, far = size * 200.0f;
    for (int i = 0; i < kSearchSteps; ++i) {
        const float d = 0.5f * (near + far);
        const float h = CentredHeight(points, f, a_oShape, lowest - d, highest + d, d);
        const Slack k = SlackAt(points, f, a_oShape, h, d);
        // far moves only to distances that passed every test, and near to those that failed. That
        // is why far is the result, and why it does not drop below 1.
        if (k.inFront && k.top >= 0.0f && k.bottom >= 0.0f && k.side >= 0.0f) far = d;
        else near = d;
    }
    fit.distance = far;
    // The height is worked out again because the last one found in the loop may belong to a
    // distance that was rejected.
    fit.pivotHeight = CentredHeight(points, f, a_oShape, lowest - far, highest + far, far);
    return fit;
}

// ---------------------------------------------------------------- what is framed

// The pot is round: its box's half width is its radius. The tree is measured point by point from
// the axis, since a branch reaching out diagonally lies beyond its box's half width.
std::vector<ViewFraming::Column> ViewFraming::GardenColumns() const {
    // A supplied function replaces the whole measurement, the tree and the room for a young one
    // included.
    if (framedColumns) return framedColumns();
    std::vector<Column> out;
    auto worldBox = [](const engine::SceneObject* o, Bounds& box) {
        const auto* filter = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
        if (!filter || !filter->mesh) return false;
        const Bounds b = filter->mesh->bounds();
        // The three bits of k choose the sign on each axis: k = 5 takes +x, -y, +z. All eight
        // corners are transformed because a turned object's world box is not its turned local box.
        for (int k = 0; k < 8; ++k) {
            const Vector3 local = b.center + Vector3(k & 1 ? b.extents.x : -b.extents.x, k & 2 ? b.extents.y : -b.extents.y,
                                                     k & 4 ? b.extents.z : -b.extents.z);
            const Vector3 p = o->transform()->TransformPoint(local);
            // The first corner starts the box; encapsulating into an empty one would pull in the
            // origin.
            if (k == 0) box = Bounds(p, Vector3::zero());
            else box.Encapsulate(p);
        }
        return true;
    };
    std::vector<engine::SceneObject*> framed;
    for (const auto& o : l_oFramedObjects)
        if (engine::SceneObject* object = o.Get(); object && object->activeInHierarchy()) framed.push_back(object);
    // Objects that are gone or inactive were left out above, so the tag also serves when none of
    // the listed ones is usable.
    if (framed.empty()) framed = scene()->FindObjectsWithTag("Pot");
    for (const engine::SceneObject* object : framed)
        for (const engine::MeshFilter* m : object->GetComponentsInChildren<engine::MeshFilter>()) {
            Bounds box;
            if (!worldBox(m->gameObject(), box)) continue;
            // The radius counts from the world's vertical axis, not from the object's centre: a
            // box centred at x = 0.5 with a half width of 1 needs 1.5.
            out.push_back({std::max(std::fabs(box.center.x) + box.extents.x, std::fabs(box.center.z) + box.extents.z),
                           box.min().y, box.max().y});
        }
    // YoungTreeRoom reads the first column, so it must not be called with an empty list.
    if (!out.empty()) out.push_back(YoungTreeRoom(out));
    const TreeManager* tree = TreeManager::Instance();
    if (!tree) return out;
    Column crown{0.0f, 0.0f, 0.0f};
    // Widens the crown to hold a ball round p. A node at x = 3, z = 4 with radius 0.5 needs a
    // crown radius of 5.5.
    auto take = [&crown](Vector3 p, float r) {
        crown.radius = std::max(crown.radius, std::sqrt(p.x * p.x + p.z * p.z) + r);
        crown.bottom = std::min(crown.bottom, p.y - r);
        crown.top = std::max(crown.top, p.y + r);
    };
    for (const Branch* b : tree->Branches()) {
        for (const auto& n : b->nNodes) take(n->vPosition, n->fRadius);
        if (!b->oLeaf) continue;
        for (const engine::MeshFilter* m : b->oLeaf->MeshFilters()) {
            Bounds box;
            // A leaf mesh counts as the ball round its box: half extents of 1, 2 and 2 give a
            // radius of 3.
            if (worldBox(m->gameObject(), box)) take(box.center, box.extents.Magnitude());
        }
    }
    out.push_back(crown);
    return out;
}

// Framed on its own, a pot is wide and low: the tightest fit looks at it from just above its rim,
// the soil hidden behind it. Room for a young tree above the soil lifts the view onto it.
ViewFraming::Column ViewFraming::YoungTreeRoom(const std::vector<Column>& a_oPot) const {
    // Scales with the widest pot column and stands on the highest top. With the default factors, a
    // radius of 2 and a top at 1 give a column of radius 0.7 reaching from 1 to 2.2.
    float radius = 0.0f, top = a_oPot.front().top;
    for (const Column& c : a_oPot) {
        radius = std::max(radius, c.radius);
        top = std::max(top, c.top);
    }
    return {radius * fYoungTreeRadius, top, top + radius * fYoungTreeHeight};
}

// Zoom is measured in the pivot's local units, the fit in world units; this is the factor between
// them. Falling back to 1 keeps the division in ApplyZoomLimits valid.
float ViewFraming::RigScale() const {
    const CameraZoom* zoom = oCameraZoom.Get();
    const engine::Transform* pivot = zoom ? zoom->transform()->parent() : nullptr;
    const float s = pivot ? pivot->lossyScale().z : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

// ---------------------------------------------------------------- lifecycle

void ViewFraming::Start() {
    if (!oCameraController) oCameraController = scene()->FindObjectOfType<CameraController>();
    if (!oCameraZoom) oCameraZoom = scene()->FindObjectOfType<CameraZoom>();
    // Has to be read before Refresh, which overwrites fMinZoom; read later, the limit would build
    // on its own earlier result.
    if (CameraZoom* zoom = oCameraZoom.Get()) fAuthoredMinZoom = zoom->fMinZoom;
    if (CameraController* controller = oCameraController.Get(); controller && controller->CameraPivot) {
        fDefaultPitch = controller->CameraPivot->transform()->localEulerAngles().x;
        // Angles may be reported from 0 to 360, so 350 becomes -10, a slight look upwards.
        if (fDefaultPitch > 180.0f) fDefaultPitch -= 360.0f;
    }
    bStarted = true;
    Refresh();
    // The player's zoom of an earlier run, within the limits the framing just set.
    if (const std::optional<float> kept = LoadZoom(); kept && oCameraZoom) {
        bPlayerZoom = true;
        oCameraZoom->SetZoomClamped(*kept);
        // Records the zoom after clamping, or NoticePlayerZoom would take the difference for a new
        // choice and save it.
        fZoomWeSet = oCameraZoom->GetCurrentZoom();
    }
}

void ViewFraming::Refresh() {
    CameraController* controller = oCameraController.Get();
    engine::Camera* camera = scene()->mainCamera();
    if (!controller || !camera || !controller->CameraPivot) return;
    // Framed for the pitch the view starts at, so orbiting does not move the zoom.
    oShape.pitchDegrees = fDefaultPitch;
    oShape.verticalFovDegrees = camera->fieldOfView;
    oShape.aspect = camera->aspect();
    fLastAspect = oShape.aspect;
    oFit = FitColumns(GardenColumns(), oShape);
    ApplyZoomLimits();
}

void ViewFraming::ApplyZoomLimits() {
    CameraZoom* zoom = oCameraZoom.Get();
    if (!zoom) return;
    const float scale = RigScale();
    // Zoom is a negative offset, so farther out means smaller. With a scale of 2 and an authored
    // limit of -15, a distance of 30 gives a fit of -15 and moves the limit to -20.25, while a
    // distance of 10 gives -5 and leaves it at -15.
    const float fitZoom = -oFit.distance / scale;
    zoom->fMinZoom = std::min(fAuthoredMinZoom, fitZoom * fOuterRoom);
    const float framed = std::clamp(fitZoom, zoom->fMinZoom, zoom->fMaxZoom);
    zoom->vStartingZoom = {0.0f, 0.0f, framed};
    const float current = zoom->GetCurrentZoom();
    // Without a choice by the player the zoom follows every new fit. A chosen zoom is left alone
    // unless it now lies beyond the outer limit, and is then clamped to it.
    if (!bPlayerZoom) {
        zoom->SetZoomClamped(framed);
    } else if (current < zoom->fMinZoom) {
        zoom->SetZoomClamped(current);
    }
    fZoomWeSet = zoom->GetCurrentZoom();
}

void ViewFraming::Recentre() {
    vPanOffset = Vector3::zero();
    if (CameraZoom* zoom = oCameraZoom.Get()) {
        // Clearing the flag makes SaveZoom delete the view file, so the next start is framed as
        // well.
        bPlayerZoom = false;
        zoom->SetZoomClamped(zoom->vStartingZoom.z);
        fZoomWeSet = zoom->GetCurrentZoom();
        SaveZoom();
    }
}

void ViewFraming::LateUpdate() {
    if (!bStarted) return;
    const float dt = time().deltaTime;
    // Comes before Refresh, because ApplyZoomLimits sets the framed zoom or records the current
    // one as its own, and a change not yet noticed would be lost.
    NoticePlayerZoom(dt);
    engine::Camera* camera = scene()->mainCamera();
    fRefreshTimer += dt;
    if (fRefreshTimer >= fRefreshSeconds || (camera && std::fabs(camera->aspect() - fLastAspect) > 1e-3f)) {
        fRefreshTimer = 0.0f;
        Refresh();
    }
    MiddleDragPan();
    if (scene()->input().GetKeyDown(engine::KeyCode::Home)) Recentre();
    FollowPivot(dt);
}

void ViewFraming::OnDestroy() {
    // A timer not below zero means a choice is still waiting to be written.
    if (fSaveTimer >= 0.0f) SaveZoom();
}

// A selected branch tip near the edge of the view draws the pivot towards it, as the focus pivot
// of the orbit camera does; otherwise the pivot sits at the framed height.
void ViewFraming::FollowPivot(float dt) {
    CameraController* controller = oCameraController.Get();
    if (!controller || !controller->CameraPivot) return;
    engine::Transform* pivot = controller->CameraPivot->transform();
    const Vector3 framed = Vector3(0.0f, oFit.pivotHeight, 0.0f) + vPanOffset;
    Vector3 target = framed;
    if (controller->FocusModePivot)
        if (std::optional<Vector3> tip = controller->FocusModePivot()) {
            if (engine::Camera* camera = scene()->mainCamera()) {
                const Vector3 v = camera->WorldToViewportPoint(*tip);
                // The pull starts in the outer tenth of the view and eases off in the middle
                // third. In between k keeps its value, so the pivot does not swing back and forth
                // at a single border.
                const bool nearEdge = v.x <= 0.1f || v.y <= 0.1f || v.x >= 0.9f || v.y >= 0.9f;
                const bool nearCentre = v.x >= 0.33f && v.x <= 0.66f && v.y >= 0.33f && v.y <= 0.66f;
                float& k = controller->DistanceTowardFocusPivot;
                // The step is per call: a full shift from the framed point to the tip takes about
                // 100 calls.
                if (nearEdge && k < 1.0f) k = std::min(1.0f, k + 0.01f);
                else if (!nearEdge && nearCentre && k > 0.0f) k = std::max(0.0f, k - 0.01f);
            }
            target = framed + (*tip - framed) * controller->DistanceTowardFocusPivot;
        }
    // The cap keeps a long frame from overshooting: at a rate of 3, a dt of 0.5 would give 1.5.
    const float t = std::min(1.0f, fPivotFollowRate * dt);
    pivot->SetPosition(Vector3::Lerp(pivot->position(), target, t));
}

// Like the right button's orbit, the middle button's pan is free of the prune tool's lock only.
void ViewFraming::MiddleDragPan() {
    engine::InputState& in = scene()->input();
    CameraController* controller = oCameraController.Get();
    engine::Camera* camera = scene()->mainCamera();
    const engine::Vector2 p{in.mousePosition().x, in.mousePosition().y};
    if (!in.GetMouseButton(2) || !controller || !camera || controller->IsPhone()) {
        bPanning = false;
        return;
    }
    const bool otherLocks = controller->CameraLocked() && !(controller->l_iCameraLocks.size() == 1 && controller->HasLock("InputMode"));
    if (!bPanning) {
        const engine::EventSystem* events = engine::EventSystem::Current(*scene());
        // The first call stores only the position, so the view does not jump by the way the
        // pointer came.
        bPanning = !(events && events->IsPointerOverUIAt(p));
        vLastPanPos = p;
        return;
    }
    const engine::Vector2 d = p - vLastPanPos;
    // Updated even while another lock blocks the pan, so the movement made meanwhile is not caught
    // up in one leap afterwards.
    vLastPanPos = p;
    if (otherLocks) return;
    const float distance = Vector3::Distance(camera->transform()->position(), controller->CameraPivot->transform()->position());
    // The height of the view at the pivot's distance, divided by its pixels: 10 units away at 45
    // degrees and 1000 pixels, one pixel is about 0.0083 units.
    const float unitsPerPixel = 2.0f * distance * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) /
                                std::max(1, camera->pixelHeight()) * fPanPixelsToUnits;
    // The scene follows the hand: dragging right moves the view's content right.
    vPanOffset -= (camera->transform()->right() * d.x + camera->transform()->up() * d.y) * unitsPerPixel;
    const float reach = oFit.distance * fMaxPanFraction;
    if (vPanOffset.Magnitude() > reach) vPanOffset = vPanOffset.Normalized() * reach;
}

// ---------------------------------------------------------------- the view file

void ViewFraming::NoticePlayerZoom(float dt) {
    CameraZoom* zoom = oCameraZoom.Get();
    if (!zoom) return;
    // Changes made while fReturnToDefaultTimer is running do not count as the player's.
    if (std::fabs(zoom->GetCurrentZoom() - fZoomWeSet) > 1e-4f && zoom->fReturnToDefaultTimer <= 0.0f) {
        bPlayerZoom = true;
        fZoomWeSet = zoom->GetCurrentZoom();
        // Each further change restarts the delay, so a long scroll is written once, after it ends.
        fSaveTimer = fSaveDelaySeconds;
    }
    if (fSaveTimer < 0.0f) return;
    fSaveTimer -= dt;
    if (fSaveTimer < 0.0f) SaveZoom();
}

std::optional<float> ViewFraming::LoadZoom() const {
    const engine::IFileSystem& files = scene()->Service<engine::PlatformServices>().files();
    if (!files.Exists(kViewFileName)) return std::nullopt;
    const auto lines = files.ReadLines(kViewFileName);
    const auto version = lines && lines->size() >= 2 ? engine::ParseInt((*lines)[0]) : std::nullopt;
    const auto value = lines && lines->size() >= 2 ? engine::ParseFloat((*lines)[1]) : std::nullopt;
    // Clamping does not remove a NaN, so a value that is not finite is refused here. A file that
    // is absent returns earlier without a log entry.
    if (version && *version == kViewFileVersion && value && std::isfinite(*value)) return value;
    TarnwickCore::DebugTools::Log(std::string("The view file ") + kViewFileName + " could not be read; the framed zoom is used", "View");
    return std::nullopt;
}

// Only the player's own choice is kept; a framed zoom follows the tree at the next start as well.
void ViewFraming::SaveZoom() {
    // Reset first, so that OnDestroy does not write the same choice again.
    fSaveTimer = -1.0f;
    CameraZoom* zoom = oCameraZoom.Get();
    if (!zoom) return;
    engine::IFileSystem& files = scene()->Service<engine::PlatformServices>().files();
    if (!bPlayerZoom) {
        files.Delete(kViewFileName);
        return;
    }
    files.WriteLines(kViewFileName, {std::to_string(kViewFileVersion), engine::FormatFloat(zoom->GetCurrentZoom())});
}

} // namespace Verdane
