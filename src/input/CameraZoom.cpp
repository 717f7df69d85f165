#include "input/CameraZoom.h"

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include "input/CameraController.h"

namespace Verdane {

using engine::Vector2;
using engine::Vector3;

float CameraZoom::GetCurrentZoom() const { return transform()->localPosition().z; }

void CameraZoom::ReturnToDefault(float a_fTime) {
    fReturnTime = a_fTime;
    fReturnToDefaultTimer = a_fTime;
    vOriginalPosition = transform()->localPosition();
}

void CameraZoom::SetZoomClamped(float a_fZoom) {
    transform()->SetLocalPosition({0.0f, 0.0f, engine::Mathf::Clamp(a_fZoom, fMinZoom, fMaxZoom)});
    bDirtyZoom = true;
}

void CameraZoom::Start() {
    if (!o_CameraController) o_CameraController = scene()->FindObjectOfType<CameraController>();
    vStartingZoom = transform()->localPosition();
}

void CameraZoom::Update() {
    bDirtyZoom = false;
    Pinch();
    Wheel();
    AdvanceReturn(time().deltaTime);
}

bool CameraZoom::CameraLocked() const { return o_CameraController && o_CameraController->CameraLocked(); }

void CameraZoom::Pinch() {
    engine::InputState& in = scene()->input();
    if (in.touchCount() != 2 || CameraLocked()) return;
    // Two fingers on the glass: keep the orbit from reading them as a swipe.
    if (o_CameraController) o_CameraController->fMultiTouchInputDeadTimer = 0.0f;
    engine::Touch t0 = in.GetTouch(0), t1 = in.GetTouch(1);
    Vector2 prev0 = t0.position - t0.deltaPosition;
    Vector2 prev1 = t1.position - t1.deltaPosition;
    float delta = Vector2::Distance(prev0, prev1) - Vector2::Distance(t0.position, t1.position);
    if (std::fabs(delta) <= fPinchZoomThreshold) return;
    // Spreading the fingers (negative delta) brings the camera nearer.
    SetZoomClamped(GetCurrentZoom() - delta * TouchZoomSpeed);
}

void CameraZoom::Wheel() {
    if (engine::IsMobile(oPlatform)) return;
    float axis = scene()->input().GetAxis("Mouse ScrollWheel");
    if (axis == 0.0f) return;
    // The wheel is not held back by the camera locks.
    SetZoomClamped(GetCurrentZoom() + axis * MouseWheelZoomSpeed);
}

void CameraZoom::AdvanceReturn(float dt) {
    // The return only plays while a menu holds the camera; it waits while the camera is free.
    if (fReturnToDefaultTimer <= 0.0f || !CameraLocked()) return;
    fReturnToDefaultTimer -= dt;
    float t = fReturnTime > 0.0f ? 1.0f - fReturnToDefaultTimer / fReturnTime : 1.0f;
    transform()->SetLocalPosition(Vector3::Lerp(vOriginalPosition, vStartingZoom, oZoomReturn.Evaluate(t)));
    // Whatever scales with the zoom follows the return too.
    bDirtyZoom = true;
}

} // namespace Verdane
