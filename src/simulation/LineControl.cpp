/*
 * Turns a press on a screen handle into a growth direction for the guide's current branch. The
 * press locks the camera, Update then aims the branch on each frame through Steer, and letting go
 * unlocks the camera and asks for a save. The bControlling flag ties these steps together and
 * keeps HardSetPos from moving a handle the player holds.
 */
#include "simulation/LineControl.h"

#include "core/files/SaveRequests.h"
#include "core/shared/SceneObjectDirectory.h"
#include "engine/input/InputState.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "input/CameraController.h"
#include "input/ScreenPlacement.h"
#include "simulation/Branch.h"
#include "simulation/GrowthGuideLine.h"
#include "simulation/TimeManager.h"

namespace Verdane {

CameraController* LineControl::Camera() {
    if (!oCameraController) oCameraController = TarnwickCore::SceneObjectDirectory::GetSceneComponent<CameraController>(*scene(), "Camera");
    return oCameraController.Get();
}

void LineControl::OnPointerDown(engine::PointerEventData&) { SetControlling(true); }

void LineControl::SetControlling(bool a_bControlling) {
    bControlling = a_bControlling;
    if (CameraController* camera = Camera()) {
        if (a_bControlling) camera->LockCamera(kCameraLock);
        else camera->UnlockCamera(kCameraLock);
    }
    if (GrowthGuideLine* guide = oGrowthGuideLine.Get()) guide->SetSelected(a_bControlling);
}

void LineControl::HardSetPos(engine::Vector3 a_vWorldPos) {
    engine::Camera* camera = oMainCamera();
    if (bControlling || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(a_vWorldPos);
    ScreenPlacement::PlaceAt(gameObject(), {screen.x, screen.y});
}

void LineControl::SetVisible(bool a_bVisible) {
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->SetEnabled(a_bVisible);
}

void LineControl::Update() {
    if (!bControlling) return;
    const TimeManager* clock = TimeManager::Instance();
    // Outside normal growth neither the aiming nor the release test runs, so the handle stays held
    // and the camera locked until the mode is Normal again.
    if (clock && clock->oGrowthMode != GrowthMode::Normal) return;
    Steer();
    if (!scene()->input().GetMouseButton(0)) {
        SetControlling(false);
        scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
    }
}

// Off the backdrop the branch is pointed at the seed.
void LineControl::Steer() {
    engine::InputState& input = scene()->input();
    engine::Camera* camera = oMainCamera();
    if (!camera) return;
    engine::Vector3 target = engine::Vector3::zero();
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(input.mousePosition());
    if (engine::Physics::Raycast(*scene(), ray, hit, kRayLength, oLayerMask) && hit.gameObject() &&
        hit.gameObject()->CompareTag(kBackdropTag))
        target = hit.point;
    // Placed before the branch is looked up, so the handle follows the pointer even when there is
    // nothing to aim.
    ScreenPlacement::PlaceAt(gameObject(), {input.mousePosition().x, input.mousePosition().y});
    GrowthGuideLine* guide = oGrowthGuideLine.Get();
    Branch* branch = guide ? guide->oCurrentBranch.Get() : nullptr;
    if (!branch || branch->nNodes.empty()) return;
    const engine::Vector3 to = target - branch->nNodes.back()->vPosition;
    // Measured from the last node's current position: a tip at (0, 2, 0) and a target at (3, 6, 0)
    // differ by (3, 4, 0), which gives (0.6, 0.8, 0). A zero difference has no direction, so the
    // branch keeps its former one.
    if (to != engine::Vector3::zero()) branch->vGrowthDirection = to.Normalized();
}

} // namespace Verdane
