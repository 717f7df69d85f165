/*
 * Builds a four-point curve from a branch's last two nodes and its growth direction, draws it with
 * a cone at the end, and shares the points with the branch. UpdateGuideLine runs every frame but
 * rebuilds the curve only while ShouldRecompute holds; a fast-growth arrow draws the branch's own
 * path instead and writes nothing back. ScaleWithZoom sets the line length that the next Recompute
 * uses, and ChangeSelected separates the previous branch's points before moving on.
 */
#include "simulation/GrowthGuideLine.h"

#include <cmath>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/shared/SceneObjectDirectory.h"
#include "engine/input/InputState.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/CameraZoom.h"
#include "simulation/BezierCurve.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/LineControl.h"
#include "simulation/TimeManager.h"

namespace Verdane {

namespace {

constexpr float kMinimumLineLength = 40.0f;
constexpr float kZoomLengthFactor = 0.25f;
constexpr float kZoomScaleDivisor = 200.0f;

void SetColours(engine::Renderer* a_oRenderer, engine::Color a_cColour) {
    if (!a_oRenderer) return;
    for (const auto& m : a_oRenderer->materials()) {
        if (!m) continue;
        m->SetColor("_Color", a_cColour);
        m->SetColor("_OutlineColor", a_cColour);
    }
}

} // namespace

void GrowthGuideLine::Awake() {
    // References that are already set are kept; only empty ones are looked up.
    if (!oGuideLine) oGuideLine = GetComponentInChildren<engine::LineRenderer>(true);
    if (!oGrowthCurve) oGrowthCurve = GetComponent<BezierCurve>();
    // A curve component is added when there is none, because Recompute uses oGrowthCurve without a
    // null check.
    if (!oGrowthCurve) oGrowthCurve = gameObject()->AddComponent<BezierCurve>();
    if (!oCameraZoom)
        if (engine::SceneObject* zoom = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "CameraZoom"))
            oCameraZoom = zoom->GetComponent<CameraZoom>();
    if (engine::LineRenderer* line = oGuideLine.Get()) line->SetPositionCount(kLinePositions);
}

void GrowthGuideLine::Start() {
    // FastGrowthArrows sets an arrow's size and visibility itself, so neither is touched here.
    if (bIsFastGrowthArrow) return;
    // Sized for the zoom the view starts at, not only from the first change of it.
    ScaleWithZoom();
    // A branch chosen before Start keeps its guide visible.
    if (!oCurrentBranch) SetGuideLineVisible(false);
}

void GrowthGuideLine::ChangeSelected(Branch* a_oCurrentSelected) {
    // Has to run before oCurrentBranch is replaced, since it works on the branch being left.
    // Choosing the same branch again keeps the points shared.
    if (oCurrentBranch.Get() != a_oCurrentSelected) ReleaseSharedCurve();
    oCurrentBranch = a_oCurrentSelected;
    UpdateGuideLine();
    SetGuideLineVisible(a_oCurrentSelected != nullptr);
}

// The guide's points stay the guide's: a branch it let go of keeps a copy of the curve it was
// given, so steering the next branch does not bend this one as well.
void GrowthGuideLine::ReleaseSharedCurve() {
    Branch* previous = oCurrentBranch.Get();
    if (!previous || !previous->oGrowthCurve || !oGrowthCurve) return;
    // Compares the pointers, not the values: only a branch still sharing this guide's points needs
    // a copy. The copy has equal contents, so a CurveFollower that has read these points does not
    // start over.
    if (previous->oGrowthCurve->points == oGrowthCurve->points)
        previous->oGrowthCurve->points = std::make_shared<BezierCurve::Points>(*oGrowthCurve->points);
}

void GrowthGuideLine::SetGuideLineVisible(bool a_bVisible) {
    if (LineControl* handle = oGuideLineControl.Get()) handle->SetVisible(a_bVisible);
    if (engine::LineRenderer* line = oGuideLine.Get()) line->SetEnabled(a_bVisible);
    if (engine::SceneObject* cone = BranchCone.Get()) cone->SetActive(a_bVisible);
}

void GrowthGuideLine::SetSelected(bool a_bSelected) {
    if (engine::SceneObject* cone = BranchCone.Get())
        if (auto* r = cone->GetComponentInChildren<engine::Renderer>(true))
            for (const auto& m : r->materials())
                if (m) m->SetInt("_Selected", a_bSelected ? 1 : 0);
    // Set before ScaleWithZoom, which applies it to the cone.
    fCurrentSelectedScaleMultiplier = a_bSelected ? fSelectedScaleMultiplier : 1.0f;
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance())
        audio->PlayAudioClip(a_bSelected ? "ArrowOn" : "ArrowOff", false);
    ScaleWithZoom();
}

// The divisor is 360, so a component of 255 becomes about 0.71.
void GrowthGuideLine::SetLineAndArrowColor(float R, float G, float B, float A) {
    const engine::Color c{R / 360.0f, G / 360.0f, B / 360.0f, A / 360.0f};
    if (engine::LineRenderer* line = oGuideLine.Get()) {
        SetColours(line, c);
        line->startColor = line->endColor = c;
    }
    if (engine::SceneObject* cone = BranchCone.Get())
        SetColours(cone->GetComponentInChildren<engine::Renderer>(true), c);
}

// Button 0 counts wherever the pointer is, not just on the handle. On frames where none of these
// conditions holds, the curve and the branch's points stay as they are.
bool GrowthGuideLine::ShouldRecompute() const {
    const CameraZoom* zoom = oCameraZoom.Get();
    const TimeManager* clock = TimeManager::Instance();
    return scene()->input().GetMouseButton(0) || (zoom && zoom->DirtyZoom()) ||
           (clock && clock->oGrowthMode == GrowthMode::FastGrowth);
}

void GrowthGuideLine::UpdateGuideLine() {
    Branch* branch = oCurrentBranch.Get();
    // Two nodes are the minimum, because Recompute takes the incoming direction from the last two.
    if (branch && branch->NodeCount() >= 2) {
        // A fast-growth arrow shows where its branch is heading; it does not change the way.
        if (bIsFastGrowthArrow) DrawPathAhead(*branch);
        else if (ShouldRecompute()) Recompute(*branch);
    }
    if (oCameraZoom && oCameraZoom->DirtyZoom()) ScaleWithZoom();
}

// Skips the ShouldRecompute test, so the curve is rebuilt at once. Arrows are left out because
// Recompute writes to the branch.
void GrowthGuideLine::Redraw() {
    Branch* branch = oCurrentBranch.Get();
    if (branch && branch->NodeCount() >= 2 && !bIsFastGrowthArrow) Recompute(*branch);
}

void GrowthGuideLine::Recompute(Branch& a_oBranch) {
    const auto& nodes = a_oBranch.nNodes;
    // The tip and the node before it, by their final positions.
    const engine::Vector3 L = nodes.back()->vFinalPosition;
    const engine::Vector3 P = nodes[nodes.size() - 2]->vFinalPosition;
    // The first handle continues the last segment past the tip, so the curve leaves without a
    // kink. Its reach is the segment's length times Handle1Length: a segment of 2 with 20 puts it
    // 40 units out. The other two points lie along the growth direction, at 40 and 50 units for a
    // line length of 50.
    const engine::Vector3 u = a_oBranch.vGrowthDirection;
    *oGrowthCurve->points = {L, L - (P - L) * Handle1Length, L + u * (0.8f * fLineLength), L + u * fLineLength};
    if (engine::LineRenderer* line = oGuideLine.Get()) {
        std::vector<engine::Vector3> positions(kLinePositions);
        // Both ends are set exactly, so the line meets the tip and the cone. The points between
        // them are taken at parameters 1/12 to 10/12.
        positions.front() = L;
        for (int i = 1; i < kLinePositions - 1; ++i)
            positions[static_cast<size_t>(i)] = oGrowthCurve->GetPoint(static_cast<float>(i) / kLinePositions);
        positions.back() = (*oGrowthCurve->points)[3];
        line->SetPositions(std::move(positions));
    }
    const engine::Vector3 end = (*oGrowthCurve->points)[3];
    if (LineControl* handle = oGuideLineControl.Get()) handle->HardSetPos(end);
    // The look-at point lies one more line length out in the same direction, so the cone points
    // along the growth direction and not along the curve's last drawn stretch.
    PlaceCone(end, L + u * (2.0f * fLineLength));
    // Shares the pointer, not the values: later rewrites of the guide's points reach the branch
    // directly until ReleaseSharedCurve parts them.
    if (a_oBranch.oGrowthCurve) a_oBranch.oGrowthCurve->points = oGrowthCurve->points;
    a_oBranch.GrowthWithoutChange = 1;
}

void GrowthGuideLine::DrawPathAhead(Branch& a_oBranch) {
    std::vector<engine::Vector3> path;
    a_oBranch.PathAhead(kLinePositions, path);
    // Copied out now, because the path is moved into the line further down.
    const engine::Vector3 end = path.back();
    engine::Vector3 heading = (end - path[path.size() - 2]).Normalized();
    // The last two points can coincide, for instance when the tip has reached the curve's end. The
    // growth line direction stands in then, and straight up after that, so the cone has a
    // direction to face.
    if (heading == engine::Vector3::zero()) heading = a_oBranch.vGrowthLineDirection.Normalized();
    if (heading == engine::Vector3::zero()) heading = engine::Vector3::up();
    if (engine::LineRenderer* line = oGuideLine.Get()) line->SetPositions(std::move(path));
    PlaceCone(end, end + heading);
}

void GrowthGuideLine::PlaceCone(engine::Vector3 a_vAt, engine::Vector3 a_vLookAt) {
    engine::SceneObject* cone = BranchCone.Get();
    if (!cone) return;
    cone->transform()->SetPosition(a_vAt);
    // Equal points give no direction, so the cone keeps its rotation and only moves.
    if (a_vLookAt != a_vAt) cone->transform()->LookAt(a_vLookAt);
}

void GrowthGuideLine::ScaleWithZoom() {
    if (bIsFastGrowthArrow) return; // the arrows' own scaling routine sizes them
    // Without a camera zoom the value is 0, which leads to the fixed minimum length below.
    const float zoom = oCameraZoom ? oCameraZoom->GetCurrentZoom() : 0.0f;
    engine::SceneObject* cone = BranchCone.Get();
    if (zoom < 0.0f && !BonsaiGlobal::bTrailerMode) {
        // At zoom -100, grow is 1.5 and the line length is 25 + 40 = 65. A held handle scales the
        // cone to 1.5 * 1.25 = 1.875 while the line width stays at 1.5.
        const float grow = std::fabs(zoom / kZoomScaleDivisor) + 1.0f;
        fLineLength = std::fabs(zoom * kZoomLengthFactor) + kMinimumLineLength;
        const float s = grow * fCurrentSelectedScaleMultiplier;
        if (cone) cone->transform()->SetLocalScale({s, s, s});
        if (engine::LineRenderer* line = oGuideLine.Get()) line->startWidth = line->endWidth = grow;
        return;
    }
    // Reached at zoom 0 or above and in trailer mode: the length is fixed and the cone's size
    // depends only on whether the handle is held.
    fLineLength = kMinimumLineLength;
    const float s = fCurrentSelectedScaleMultiplier;
    if (cone) cone->transform()->SetLocalScale({s, s, s});
}

} // namespace Verdane
