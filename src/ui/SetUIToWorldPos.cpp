/*
 * Turns a world point into canvas units each frame and eases the element towards it. Both setters
 * move the element at once, while Step recomputes the screen target from the world target whenever
 * a camera is available. The smoothing velocity persists between frames.
 */
#include "ui/SetUIToWorldPos.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Verdane {

void SetUIToWorldPos::Update() { Step(time().deltaTime); }

// The moved element is anchored at the canvas's lower left corner, so its anchored position is
// the screen position in canvas units.
void SetUIToWorldPos::Place(engine::Vector3 a_vCanvasPos) {
    if (engine::RectTransform* r = rUIToMove.Get()) r->SetAnchoredPosition({a_vCanvasPos.x, a_vCanvasPos.y});
}

engine::Vector3 SetUIToWorldPos::ElementPos() const {
    const engine::RectTransform* r = rUIToMove.Get();
    if (!r) return {};
    const engine::Vector2 p = r->anchoredPosition();
    return {p.x, p.y, 0.0f};
}

void SetUIToWorldPos::SetTargetWorldPos(engine::Vector3 a_vWorldPos) {
    TargetWorldPos = a_vWorldPos;
    Place(UISpaceTarget);
}

void SetUIToWorldPos::SetTargetScreenspacePos(engine::Vector3 a_vScreenPos) {
    UISpaceTarget = a_vScreenPos;
    Place(a_vScreenPos);
}

void SetUIToWorldPos::Step(float a_fDeltaTime) {
    // Looked up again whenever the weak reference is empty; without a camera the element stays
    // put.
    if (!oMainCamera) oMainCamera = scene()->mainCamera();
    engine::Camera* camera = oMainCamera.Get();
    if (!camera) return;
    // Screen pixels divided by the canvas scale: 960 at scale 2 becomes 480.
    const float scale = UICanvas ? UICanvas->scaleFactor() : 1.0f;
    const engine::Vector3 screen = camera->WorldToScreenPoint(TargetWorldPos);
    UISpaceTarget = {screen.x / scale, screen.y / scale, 0.0f};
    // SmoothDamp updates velocity in place, so it must outlive the call for the motion to stay
    // smooth.
    Place(engine::Vector3::SmoothDamp(ElementPos(), UISpaceTarget, velocity, fMovetime, a_fDeltaTime));
}

} // namespace Verdane
