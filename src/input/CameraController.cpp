#include "input/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/EventSystem.h"

#include "core/logging/DebugTools.h"
#include "input/CameraZoom.h"
#include "input/KeyBindings.h"

namespace Verdane {

using engine::Mathf::Clamp;
using engine::Vector2;
using engine::Vector3;

namespace {

// The first finger of a two-finger pan always needs this much travel; only the second one's
// threshold is tunable.
constexpr float kFirstFingerPanThreshold = 10.0f;
constexpr float kPanStep = 5.0f;
constexpr float kKeyPanStep = 1.0f;
// Swipe pixels per degree of orbit rate; dragging upwards tilts the pivot down.
constexpr float kSwipePitchDivisor = -20.0f;
constexpr float kSwipeYawDivisor = 25.0f;
// Mouse drags that do not orbit: one that began over the interface or on something the tools act
// on, and a left press whose target the input component has yet to see.
constexpr int kNoOrbit = 3;
constexpr int kLeftPending = 4;
// Keep the world origin roughly on screen while panning.
constexpr float kPanMinViewportY = -0.1f;
constexpr float kPanMaxViewportY = 0.3f;

Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }

} // namespace

// ---------------------------------------------------------------- locks

void CameraController::LockCamera(const std::string& a_sTag) {
    if (a_sTag.empty() || HasLock(a_sTag)) return;
    l_iCameraLocks.push_back(a_sTag);
}

void CameraController::UnlockCamera(const std::string& a_sTag) {
    if (a_sTag.empty()) return;
    std::erase(l_iCameraLocks, a_sTag);
}

bool CameraController::HasLock(const std::string& a_sTag) const {
    return std::find(l_iCameraLocks.begin(), l_iCameraLocks.end(), a_sTag) != l_iCameraLocks.end();
}

void CameraController::UILock(engine::Object* a_oElement) {
    if (a_oElement) oUILocks.emplace_back(a_oElement);
}

void CameraController::UIUnlock(engine::Object* a_oElement) {
    auto it = std::find_if(oUILocks.begin(), oUILocks.end(),
                           [a_oElement](const engine::Weak<engine::Object>& w) { return w.Get() == a_oElement; });
    if (it != oUILocks.end()) oUILocks.erase(it);
}

bool CameraController::SwipeSuspended() {
    // An element freed while pressed never sends its release; it must not freeze the swipe.
    std::erase_if(oUILocks, [](const engine::Weak<engine::Object>& w) { return !w; });
    return !oUILocks.empty();
}

// ---------------------------------------------------------------- settings

void CameraController::ChangeCamControl() {
    if (!oLinks.camControlSliderValue) return;
    int mode = static_cast<int>(oLinks.camControlSliderValue());
    e_CameraMode = static_cast<CameraMode>(std::clamp(mode, 0, static_cast<int>(CameraMode::Base)));
}

// ---------------------------------------------------------------- lifecycle

void CameraController::Start() {
    PivotSetting = PivotAround::Focus;
    const engine::Screen& screen = scene()->screen();
    Vector3 centre{static_cast<float>(screen.width / 2), static_cast<float>(screen.height / 2), 0.0f};
    vTouch0PosLastFrame = centre;
    vTouch1PosLastFrame = centre;
    if (engine::Transform* cam = CameraTransform()) {
        vNewCameraPosition = cam->localPosition();
        CameraPosOnStart = cam->localPosition();
    }
}

void CameraController::FixedUpdate() {
    float dt = time().deltaTime;
    engine::Transform* pivot = Pivot();
    if (!pivot) return;
    if (e_CameraMode == CameraMode::Base) MovePivotBySetting(dt);
    if (CamaeraPivotOBJ) CamaeraPivotOBJ->transform()->SetPosition(pivot->position());
    fMultiTouchInputDeadTimer += dt;
    if (CameraLocked()) {
        // Locked: only the menu animations run; the velocity is kept for when the locks go.
        AdvanceReturnToDefault(dt);
        AdvanceSlide(dt);
        // The prune tool's lock keeps the primary pointer for the cut line; the right button's
        // drag is free of it. A drag held through any other lock starts afresh once it is gone.
        const bool toolLockOnly = l_iCameraLocks.size() == 1 && HasLock("InputMode");
        if (!IsPhone() && toolLockOnly) MouseOrbit(false);
        else if (iOrbitButton >= 0) iOrbitButton = kNoOrbit;
        return;
    }
    UpdateZoomOutTargets();
    velocity.x = Clamp(velocity.x, -ClampCameraSpeed, ClampCameraSpeed);
    velocity.y = Clamp(velocity.y, -ClampCameraSpeed, ClampCameraSpeed);
    if (IsPhone())
        PhoneStep(dt);
    else
        ComputerStep(dt);
}

// ---------------------------------------------------------------- computer

void CameraController::ApplyComputerDrag(float& a_fRate) const {
    if (a_fRate > 1.0f)
        a_fRate -= drag;
    else if (a_fRate < -1.0f)
        a_fRate += drag;
    else
        a_fRate = 0.0f;
}

void CameraController::ComputerStep(float dt) {
    ApplyComputerDrag(velocity.x);
    ApplyComputerDrag(velocity.y);
    Keyboard();
    MouseOrbit(true);
    PlaceCamera(dt);
}

// A mouse player orbits by dragging: with the right button anywhere in the view, or with the left
// one when its press began on the background with the grow tool. A drag that begins over the
// interface is the interface's.
void CameraController::MouseOrbit(bool a_bLeftMayOrbit) {
    engine::InputState& in = Input();
    const Vector2 p{in.mousePosition().x, in.mousePosition().y};
    const bool left = in.GetMouseButton(0), right = in.GetMouseButton(1);
    if (!left && !right) {
        iOrbitButton = -1;
        return;
    }
    if (iOrbitButton < 0) {
        const engine::EventSystem* events = engine::EventSystem::Current(*scene());
        const bool overInterface = events && events->IsPointerOverUIAt(p);
        iOrbitButton = overInterface ? kNoOrbit : right ? 1 : a_bLeftMayOrbit ? kLeftPending : kNoOrbit;
        vLastOrbitPos = p;
        return;
    }
    // What the left press began on is known once the input component has seen it, a step later.
    if (iOrbitButton == kLeftPending)
        iOrbitButton = oLinks.leftDragOrbits && oLinks.leftDragOrbits() ? 0 : kNoOrbit;
    if (iOrbitButton > 1 || !in.GetMouseButton(iOrbitButton)) {
        if (iOrbitButton <= 1) iOrbitButton = -1;
        return;
    }
    const Vector2 d = p - vLastOrbitPos;
    vLastOrbitPos = p;
    // As a swipe does: upwards lowers the pitch, to the right raises the yaw.
    if (d.x != 0.0f || d.y != 0.0f) UpdateAxis({-d.y * fMouseOrbitDegreesPerPixel, d.x * fMouseOrbitDegreesPerPixel, 0.0f});
}

void CameraController::Keyboard() {
    float step = fSwipeSpeed * speed / 5.0f;
    // Each held key adds its push and turns the rig once, so the orbit only runs while a key is down.
    struct Push {
        const char* action;
        float pitch, yaw;
    };
    const Push pushes[] = {{"OrbitUp", step, 0}, {"OrbitLeft", 0, step}, {"OrbitDown", -step, 0}, {"OrbitRight", 0, -step}};
    const KeyBindings& keys = KeyBindings::Of(*scene());
    for (const Push& p : pushes) {
        if (!keys.Held(p.action)) continue;
        velocity.x += p.pitch;
        velocity.y += p.yaw;
        UpdateAxis(velocity);
    }
    if (e_CameraMode == CameraMode::PanPivot || e_CameraMode == CameraMode::PanUp) KeyboardPan();
}

void CameraController::KeyboardPan() {
    engine::InputState& in = Input();
    if (engine::KeyboardFocus::Claimed(*scene())) return;
    if (in.GetKey(engine::KeyCode::J) && OriginViewport().x < 1.0f) vNewCameraPosition.x -= kKeyPanStep;
    if (in.GetKey(engine::KeyCode::L) && OriginViewport().x > 0.0f) vNewCameraPosition.x += kKeyPanStep;
    if (in.GetKey(engine::KeyCode::I) && OriginViewport().y > kPanMinViewportY) vNewCameraPosition.y += kKeyPanStep;
    if (in.GetKey(engine::KeyCode::K) && OriginViewport().y < kPanMaxViewportY) vNewCameraPosition.y -= kKeyPanStep;
}

void CameraController::PlaceCamera(float dt) {
    engine::Transform* cam = CameraTransform();
    if (!cam) return;
    Vector3 local = cam->localPosition();
    switch (e_CameraMode) {
    case CameraMode::AroundZero:
    case CameraMode::Base: cam->SetLocalPosition(CameraPosOnStart); break;
    case CameraMode::PanPivot: cam->SetLocalPosition(Vector3::Lerp(local, vNewCameraPosition, dt)); break;
    case CameraMode::PanUp:
        cam->SetLocalPosition(Vector3::Lerp(local, {local.x, vNewCameraPosition.y, local.z}, dt));
        break;
    }
}

// ---------------------------------------------------------------- phone

void CameraController::PhoneStep(float dt) {
    if (SwipeSuspended()) return;
    float decay = fSwipeDrag * dt;
    velocity.x = engine::Mathf::MoveTowards(velocity.x, 0.0f, decay);
    velocity.y = engine::Mathf::MoveTowards(velocity.y, 0.0f, decay);
    SwipeFromTouches();
    bool panMode = e_CameraMode == CameraMode::PanPivot || e_CameraMode == CameraMode::PanUp;
    if (panMode && Input().touchCount() == 2) TwoFingerPan();
    PlaceCamera(dt);
    UpdateAxis(velocity);
}

void CameraController::SwipeFromTouches() {
    engine::InputState& in = Input();
    int count = in.touchCount();
    if (count != 1) {
        // Two fingers hand the gesture to pinch or pan; the finger left afterwards starts a fresh
        // swipe from where it is, not from where the swipe was before the second finger came.
        bSwipeStarted = false;
        return;
    }
    if (fMultiTouchInputDeadTimer <= fMultiTouchInputDeadZone) return;
    Vector2 p = in.GetTouch(0).position;
    if (!bSwipeStarted) {
        velocity = Vector3::zero(); // a new touch stops the spin
        bSwipeStarted = true;
        vLastMousePos = p;
    }
    Vector2 d = p - vLastMousePos;
    velocity.x += d.y / kSwipePitchDivisor;
    velocity.y += d.x / kSwipeYawDivisor;
    vLastMousePos = p;
}

void CameraController::TwoFingerPan() {
    engine::InputState& in = Input();
    fMultiTouchInputDeadTimer = 0.0f;
    Vector3 a = ToVector3(in.GetTouch(0).position);
    Vector3 b = ToVector3(in.GetTouch(1).position);
    const Vector3 A = vTouch0PosLastFrame, B = vTouch1PosLastFrame;
    Vector3 origin = OriginViewport();

    bool horizontal = std::fabs(a.x - A.x) > kFirstFingerPanThreshold && std::fabs(b.x - B.x) > f2FingerPanThreshold;
    if (horizontal) {
        if (a.x < A.x && b.x < B.x && origin.x > 0.0f) vNewCameraPosition.x += kPanStep;
        if (a.x > A.x && b.x > B.x && origin.x < 1.0f) vNewCameraPosition.x -= kPanStep;
    }
    bool vertical = std::fabs(a.y - A.y) > kFirstFingerPanThreshold && std::fabs(b.y - B.y) > f2FingerPanThreshold;
    if (vertical) {
        if (a.y < A.y && b.y < B.y && origin.y > kPanMinViewportY) vNewCameraPosition.y += kPanStep;
        if (a.y > A.y && b.y > B.y && origin.y < kPanMaxViewportY) vNewCameraPosition.y -= kPanStep;
    }
    // Below both thresholds the old positions stay, so slow drags add up until they count.
    if (!horizontal && !vertical) return;
    vTouch0PosLastFrame = a;
    vTouch1PosLastFrame = b;
}

// ---------------------------------------------------------------- orbit

void CameraController::UpdateAxis(Vector3 a_vValue) {
    engine::Transform* pivot = Pivot();
    if (!pivot) return;
    Vector3 e = pivot->localEulerAngles();
    // Readings run 0..360; work on the signed angle so that a single large step cannot wrap
    // past either limit (a big upward swipe from near level would otherwise land below −40°).
    float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
    // Inverted controls turn the view the other way for every input: keys, swipes and drags alike.
    const Vector3 v = bInvertControls ? -a_vValue : a_vValue;
    pitch = Clamp(pitch + v.x, kMinPitch, kMaxPitch);
    pivot->SetLocalEulerAngles({pitch, e.y + v.y, e.z});
}

// ---------------------------------------------------------------- pivot

void CameraController::MovePivotBySetting(float dt) {
    engine::Transform* pivot = Pivot();
    Vector3 target = Vector3::zero();
    switch (PivotSetting) {
    case PivotAround::Seed: break;
    case PivotAround::Middle: target = oLinks.MidTreePoint(); break;
    case PivotAround::Focus: target = FocusTarget(); break;
    case PivotAround::ZoomOutMenu:
        // Kept from an older menu layout; the log line flags that it is in use again.
        TarnwickCore::DebugTools::Log("Is this code being used again? And this comment is still here? Might need "
                                      "some testing then. See code comments.",
                                      "Alert");
        if (oLinks.selectGrowTool) oLinks.selectGrowTool();
        target = ZoomOutPoint;
        break;
    case PivotAround::ZoomOutToLeft:
        if (oLinks.selectGrowTool) oLinks.selectGrowTool();
        target = ZoomOutPointToLeft;
        break;
    }
    pivot->SetPosition(Vector3::Lerp(pivot->position(), target, dt));
}

Vector3 CameraController::FocusTarget() {
    std::optional<Vector3> node = FocusModePivot ? FocusModePivot() : std::nullopt;
    if (!node) return Vector3::zero();
    if (engine::Camera* cam = MainCamera()) {
        Vector3 v = cam->WorldToViewportPoint(*node);
        bool nearEdge = v.x <= 0.1f || v.y <= 0.1f || v.x >= 0.9f || v.y >= 0.9f;
        bool nearCentre = v.x >= 0.33f && v.x <= 0.66f && v.y >= 0.33f && v.y <= 0.66f;
        if (nearEdge && DistanceTowardFocusPivot < 1.0f)
            DistanceTowardFocusPivot += 0.01f;
        else if (!nearEdge && nearCentre && DistanceTowardFocusPivot > 0.0f)
            DistanceTowardFocusPivot -= 0.01f;
    }
    Vector3 mid = oLinks.MidTreePoint();
    return mid + (*node - mid) * DistanceTowardFocusPivot;
}

void CameraController::UpdateZoomOutTargets() {
    engine::Transform* cam = CameraTransform();
    if (!cam) return;
    Vector3 camPos = cam->position();
    ZoomOutPoint = camPos - oLinks.MidTreePoint() * 0.75f;
    Vector3 left = -transform()->right();
    ZoomOutPointToLeft = (camPos - oLinks.TreeManagerPosition()) * LeftPointDistanceMultiplier +
                         left * camPos.Magnitude() * LeftPointSideMultiplier;
}

// ---------------------------------------------------------------- return to default

void CameraController::ReturnToDefault() {
    fReturnToDefaultTimer = fReturnToDefaultTime;
    vStart = transform()->eulerAngles();
    if (vStart.x > 180.0f) vStart.x -= 360.0f;
    vTarget = {0.0f, vStart.y, vStart.z};
    if (oCameraZoom) oCameraZoom->ReturnToDefault(fReturnToDefaultTime);
}

void CameraController::AdvanceReturnToDefault(float dt) {
    if (fReturnToDefaultTimer <= 0.0f) return;
    fReturnToDefaultTimer -= dt;
    float t = fReturnToDefaultTime > 0.0f ? 1.0f - fReturnToDefaultTimer / fReturnToDefaultTime : 1.0f;
    transform()->SetEulerAngles(Vector3::Lerp(vStart, vTarget, oPosReturn.Evaluate(t)));
}

// ---------------------------------------------------------------- slide

void CameraController::SwapBonsai(int a_iDirection) {
    // A second press while sliding would start from the half-way point and leave the rig off
    // its place for good; the slide already under way is heading for the same slot.
    if (IsSliding()) return;
    bSwappingBack = false;
    if (oLinks.fadeLoadScreen) oLinks.fadeLoadScreen(false);
    AttachEnvironment();
    fSwapBonsaiTimer = fSwapBonsaiTime * 0.5f;
    vPosOrigin = transform()->position();
    vPosTarget = vPosOrigin + transform()->right() * static_cast<float>(a_iDirection) * fSlideDistance;
}

void CameraController::AdvanceSlide(float dt) {
    if (fSwapBonsaiTimer <= 0.0f) return;
    fSwapBonsaiTimer -= dt;
    float half = fSwapBonsaiTime * 0.5f;
    float t = half > 0.0f ? 1.0f - fSwapBonsaiTimer / half : 1.0f;
    transform()->SetPosition(Vector3::Lerp(vPosOrigin, vPosTarget, oSwapBonsaiCurve.Evaluate(t)));
    if (fSwapBonsaiTimer <= 0.0f) FinishSlideHalf();
}

void CameraController::FinishSlideHalf() {
    if (bSwappingBack) {
        fSwapBonsaiTimer = 0.0f;
        if (oLinks.fadeLoadScreen) oLinks.fadeLoadScreen(true);
        DetachEnvironment();
        return;
    }
    bSwappingBack = true;
    fSwapBonsaiTimer = fSwapBonsaiTime * 0.5f;
    if (oLinks.offscreenLoad) oLinks.offscreenLoad();
    // Jump to the far side, twice the slide away, and come back in from there.
    Vector3 farSide = vPosOrigin - (vPosTarget - vPosOrigin) * 2.0f;
    transform()->SetPosition(farSide);
    vPosTarget = vPosOrigin;
    vPosOrigin = farSide;
}

void CameraController::AttachEnvironment() {
    engine::Transform* cam = CameraTransform();
    if (!tEnvironment || !cam || bEnvironmentAttached) return;
    engine::Transform* parent = tEnvironment->transform()->parent();
    oEnvironmentParent = parent ? parent->gameObject() : nullptr;
    tEnvironment->transform()->SetParent(cam, true);
    bEnvironmentAttached = true;
}

void CameraController::DetachEnvironment() {
    if (!bEnvironmentAttached) return;
    bEnvironmentAttached = false;
    if (!tEnvironment) return;
    engine::Transform* parent = oEnvironmentParent ? oEnvironmentParent->transform() : nullptr;
    tEnvironment->transform()->SetParent(parent, true);
}

// ---------------------------------------------------------------- look-ups

engine::Transform* CameraController::Pivot() const { return CameraPivot ? CameraPivot->transform() : nullptr; }

engine::Transform* CameraController::CameraTransform() const {
    return MainCameraOBJ ? MainCameraOBJ->transform() : nullptr;
}

engine::Camera* CameraController::MainCamera() const {
    return MainCameraOBJ ? MainCameraOBJ->GetComponent<engine::Camera>() : nullptr;
}

engine::InputState& CameraController::Input() const { return scene()->input(); }

Vector3 CameraController::OriginViewport() const {
    engine::Camera* cam = MainCamera();
    // Without a camera nothing limits the pan: report the middle of the view.
    return cam ? cam->WorldToViewportPoint(Vector3::zero()) : Vector3{0.5f, 0.1f, 0.0f};
}

} // namespace Verdane
