// The prune gestures (a cut line, or holding on a branch to remove it) and watering, of UserInput.
#include "input/UserInput.h"

#include "care/WaterManager.h"
#include "core/audio/AudioManager.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "input/CameraController.h"
#include "input/KeyBindings.h"
#include "input/ScreenPlacement.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/GrowthGuideLine.h"
#include "simulation/TreeManager.h"
#include "ui/Tutorial.h"

namespace Verdane {

// Starts by hiding the hold indicator, so it stays visible only as long as HoldOnNode shows it
// again in the same call. The platform then decides whether mouse buttons or touch phases drive
// the gesture.
void UserInput::HandlePruneInput() {
    if (GrowthGuideLine* guide = oGrowthGuideLine.Get()) guide->SetGuideLineVisible(false);
    ShowDeleteIndicator(false, {});
    if (engine::IsMobile(oPlatform)) PhonePrune();
    else ComputerPrune();
}

// The press opens the gesture, the held button moves the line's end and feeds the hold, and the
// release settles it in FinaliseDelete. The three tests are independent, so one call can handle
// more than one of them.
void UserInput::ComputerPrune() {
    TreeManager* tree = TreeManager::Instance();
    if (!tree) return;
    engine::InputState& input = scene()->input();
    if (input.GetMouseButtonDown(0)) {
        tree->GetOriginForDelete();
        tree->GetEndForDelete();
        if (DeleteLineGL* line = o_DeleteLine.Get()) line->SetDeleteLineVisible(true);
        tree->ClearHeldBranch();
        // A press that lands on a node arms the hold. HoldOnNode can disarm it but does not arm
        // it, so sliding onto a branch later starts no removal.
        if (tree->GetClosestNodeToMouse()) StartedOnBranch = true;
    }
    // After a hold has removed a branch the button may still be down; bHoldDeleteMode keeps the
    // rest of that press from moving the line or starting another hold until FinaliseDelete clears
    // it.
    if (input.GetMouseButton(0) && !bHoldDeleteMode) {
        tree->GetEndForDelete();
        HoldOnNode(Pointer(), true);
    }
    if (input.GetMouseButtonUp(0)) {
        FinaliseDelete();
        tree->NewBranchTimer(BonsaiGlobal::fAttemptNewBranchGrowthPeriod());
    }
}

// Maps the touch phases onto the mouse steps. A pointer over the interface ends the call before
// the loop, so neither the line nor the hold advances there.
void UserInput::PhonePrune() {
    TreeManager* tree = TreeManager::Instance();
    if (!tree) return;
    if (IsPointerOverUIObject()) {
        ClearPruneTool(false);
        return;
    }
    engine::InputState& input = scene()->input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch touch = input.GetTouch(i);
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            tree->GetOriginForDelete();
            tree->GetEndForDelete();
            tree->ClearHeldBranch();
            if (DeleteLineGL* line = o_DeleteLine.Get()) line->SetDeleteLineVisible(true);
            fTimerForDelete = 0.0f;
            if (tree->GetClosestNodeToMouse()) StartedOnBranch = true;
            break;
        // A resting finger adds to the hold time. A moving one hides the indicator but leaves
        // fTimerForDelete as it is, so resting again on the branch carries on from the time
        // already counted.
        case engine::TouchPhase::Stationary: HoldOnNode(touch.position, false); break;
        case engine::TouchPhase::Moved:
            if (bHoldDeleteMode) break;
            tree->GetEndForDelete();
            ShowDeleteIndicator(false, {});
            break;
        case engine::TouchPhase::Ended: FinaliseDelete(); break;
        case engine::TouchPhase::Canceled: break;
        }
    }
}

// The hold on a branch runs while the pointer stays on a node of the tree; once it slides off, the
// hold is lost for the rest of the press.
void UserInput::HoldOnNode(engine::Vector2 a_vAt, bool a_bComputer) {
    // The pointer is used unchecked: ComputerPrune and PhonePrune both return early when there is
    // no TreeManager.
    TreeManager* tree = TreeManager::Instance();
    Node* node = a_bComputer ? tree->GetClosestNodeToMouse() : tree->GetNodeTouchingArbitraryPoint({a_vAt.x, a_vAt.y, 0.0f});
    if (!node || !StartedOnBranch) {
        StartedOnBranch = false;
        fTimerForDelete = 0.0f;
        return;
    }
    ShowDeleteIndicator(true, a_vAt);
    fTimerForDelete += time().deltaTime;
    // The fill grows from 0 to 1 over the hold time. If that time were 2 seconds, holding for 0.5
    // would fill a quarter, and the branch goes in the call that brings the sum to 2.
    if (engine::Image* fill = oDeleteFillImage.Get()) fill->fillAmount = fTimerForDelete / BonsaiGlobal::fTimeForHoldDelete;
    if (fTimerForDelete < BonsaiGlobal::fTimeForHoldDelete) return;
    tree->DeleteHeldBranch(node);
    bHoldDeleteMode = true;
    // A zero origin stands for no line, which FinaliseDelete tests before it cuts.
    tree->DeleteLineOrigin = engine::Vector3::zero();
    tree->DeleteLineEnd = engine::Vector3::zero();
    StartedOnBranch = false;
    if (a_bComputer) {
        tree->NewBranchTimer(BonsaiGlobal::fAttemptNewBranchGrowthPeriod());
    } else {
        fTimerForDelete = 0.0f;
    }
    ShowDeleteIndicator(false, {});
}

void UserInput::ShowDeleteIndicator(bool a_bShow, engine::Vector2 a_vAt) {
    engine::SceneObject* indicator = oDeleteOBJ.Get();
    if (!indicator) return;
    indicator->SetActive(a_bShow);
    if (!a_bShow) return;
    (void)a_vAt;
    ScreenPlacement::PlaceAt(indicator, BesidePointer(indicator));
}

void UserInput::FinaliseDelete() {
    TreeManager* tree = TreeManager::Instance();
    // The release after a hold removal just clears the flag; otherwise a line with an origin is
    // cut. The cleanup further down runs in both cases.
    if (bHoldDeleteMode) {
        bHoldDeleteMode = false;
    } else if (tree && tree->DeleteLineOrigin != engine::Vector3::zero()) {
        // The end is taken once more, since the pointer may have moved after the last drag step.
        tree->GetEndForDelete();
        const int refused = tree->HandleDelete();
        if (refused > 0) {
            if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("Nope", true);
            if (DeleteLineGL* line = o_DeleteLine.Get()) line->Flash();
        }
        if (BonsaiGlobal::oPlatform() == Platform::PC) tree->ClearHeldBranch();
        tree->ForceTubeUpdate();
    }
    if (DeleteLineGL* line = o_DeleteLine.Get()) line->SetDeleteLineVisible(false);
    fTimerForDelete = 0.0f;
    StartedOnBranch = false;
    if (tree) {
        tree->DeleteLineOrigin = engine::Vector3::zero();
        tree->DeleteLineEnd = engine::Vector3::zero();
    }
    ShowDeleteIndicator(false, {});
    Tutorial::Request("UndoTool");
}

void UserInput::ClearPruneTool(bool /*KeepCameraLocked*/) {
    // Acts only in the call that sees the release, and drops the line without cutting.
    if (!scene()->input().GetMouseButtonUp(0)) return;
    fTimerForDelete = 0.0f;
    if (TreeManager* tree = TreeManager::Instance()) {
        tree->DeleteLineOrigin = engine::Vector3::zero();
        tree->DeleteLineEnd = engine::Vector3::zero();
        tree->ClearHeldBranch();
    }
    if (DeleteLineGL* line = o_DeleteLine.Get()) line->SetDeleteLineVisible(false);
}

// A press that misses the soil leaves the camera free to orbit.
void UserInput::Watering() {
    WaterManager* water = WaterManager::Instance();
    if (!water) return;
    engine::InputState& input = scene()->input();
    // The pour key held pours beside the trunk, where nothing grows that a press could take instead.
    const KeyBindings& keys = KeyBindings::Of(*scene());
    if (!input.GetMouseButton(0) && keys.Held(kPourAction)) {
        Lock(kWateringLock, water->PourBeside(vKeyboardPourPoint));
        return;
    }
    if (input.GetKeyUp(keys.Key(kPourAction)) && !input.GetMouseButton(0)) {
        Lock(kWateringLock, false);
        water->HandleWatering();
        return;
    }
    CameraController* camera = Camera();
    if (input.GetMouseButtonDown(0)) {
        water->HandleWatering();
        // HandleWatering has to run first: bWaterFlowing then tells whether this press poured, and
        // so whether it takes the camera.
        Lock(kWateringLock, water->bWaterFlowing);
    } else if (input.GetMouseButton(0) && camera && camera->CameraLocked()) {
        // An unlocked camera means the press took no lock, so dragging it across the soil goes on
        // orbiting and does not begin to pour.
        water->HandleWatering();
    }
    if (input.GetMouseButtonUp(0)) {
        Lock(kWateringLock, false);
        water->HandleWatering();
    }
}

} // namespace Verdane
