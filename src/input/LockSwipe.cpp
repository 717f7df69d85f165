/*
 * Takes a swipe lock on the camera at pointer-down and gives it back through Release: at
 * pointer-up, after a drag once the button is up, or on disabling.
 */
#include "input/LockSwipe.h"

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"

#include "input/CameraController.h"

namespace Verdane {

void LockSwipe::Start() {
    if (oCameraController) return;
    if (engine::SceneObject* cam = scene()->Find("Camera")) oCameraController = cam->GetComponent<CameraController>();
}

void LockSwipe::OnPointerDown() {
    if (!oCameraController) return;
    oCameraController->UILock(gameObject());
    bHolding = true;
}

void LockSwipe::OnPointerUp(bool a_bDragging) {
    if (a_bDragging) {
        bBUGGEDWaitingOnMouseUp = true;
        return;
    }
    Release();
}

void LockSwipe::Update() {
    if (!bBUGGEDWaitingOnMouseUp || scene()->input().GetMouseButton(0)) return;
    bBUGGEDWaitingOnMouseUp = false;
    Release();
}

void LockSwipe::OnDisable() {
    // A hidden element gets no pointer-up; its lock would keep the swipe off for good.
    bBUGGEDWaitingOnMouseUp = false;
    Release();
}

void LockSwipe::Release() {
    // Pointer-up, Update and OnDisable can each ask for the release; bHolding lets only the first
    // one through, so one UILock meets one UIUnlock.
    if (!bHolding) return;
    bHolding = false;
    if (oCameraController) oCameraController->UIUnlock(gameObject());
}

} // namespace Verdane
