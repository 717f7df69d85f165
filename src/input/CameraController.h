// The orbit rig around the bonsai: swipe or keyboard orbit with inertia and a pitch limit, the
// named locks other systems hold while the pointer is busy, pivot placement and the two menu
// animations (back to the default pitch, and the sideways slide between save slots).
#pragma once

#include <string>
#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include "input/CameraRigLinks.h"

namespace engine {
class Camera;
class InputState;
class Transform;
} // namespace engine

namespace Verdane {

class CameraZoom;

enum class PivotAround { Seed = 0, Middle = 1, Focus = 2, ZoomOutMenu = 3, ZoomOutToLeft = 4 };

enum class CameraMode { AroundZero = 0, PanPivot = 1, PanUp = 2, Base = 3 };

class CameraController : public engine::Component {
public:
    // ---- placements, set by the scene assembly ----
    engine::Weak<engine::SceneObject> CameraPivot;
    engine::Weak<engine::SceneObject> CamaeraPivotOBJ;
    engine::Weak<engine::SceneObject> MainCameraOBJ;
    engine::Weak<CameraZoom> oCameraZoom;
    engine::Weak<engine::SceneObject> tEnvironment;
    CameraRigLinks oLinks;
    /// Phones swipe; every other platform orbits from the keyboard.
    engine::PlatformKind oPlatform = engine::PlatformKind::DesktopLinux;

    // ---- orbit ----
    bool bSwipeStarted = false;
    engine::Vector2 vLastMousePos;
    float speed = 0.1f;
    engine::Vector3 velocity; // degrees per step: x pitch rate, y yaw rate
    float drag = 0.0f;
    float fSwipeDrag = 40.0f;
    float f2FingerPanThreshold = 10.0f;
    float fSwipeSpeed = 2.0f;
    float ClampCameraSpeed = 5.0f;
    engine::Vector3 vTouch0PosLastFrame, vTouch1PosLastFrame;
    engine::Vector3 vNewCameraPosition;
    std::vector<std::string> l_iCameraLocks;
    PivotAround PivotSetting = PivotAround::Focus;
    CameraMode e_CameraMode = CameraMode::AroundZero;
    /// The player asked for inverted controls (options): the orbit turns the other way.
    bool bInvertControls = false;
    engine::Vector3 CameraPosOnStart;
    FocusNodeSource FocusModePivot;
    float DistanceTowardFocusPivot = 0.5f;
    float fMultiTouchInputDeadTimer = 0.0f;
    float fMultiTouchInputDeadZone = 0.1f;
    engine::Vector3 ZoomOutPoint, ZoomOutPointToLeft;
    float LeftPointDistanceMultiplier = 0.25f;
    float LeftPointSideMultiplier = 0.25f;
    std::vector<engine::Weak<engine::Object>> oUILocks;
    /// Degrees of orbit per pixel of a mouse drag.
    float fMouseOrbitDegreesPerPixel = 0.3f;

    // ---- return to default ----
    engine::AnimationCurve oPosReturn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fReturnToDefaultTimer = 0.0f;
    float fReturnToDefaultTime = 0.5f;
    engine::Vector3 vStart, vTarget;

    // ---- save-slot slide ----
    engine::AnimationCurve oSwapBonsaiCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fSwapBonsaiTimer = 0.0f;
    float fSwapBonsaiTime = 0.5f;
    float fSlideDistance = 15.0f;
    engine::Vector3 vPosTarget, vPosOrigin;
    bool bSwappingBack = false;

    /// Pitch limits of the pivot in degrees (the Euler reading 320 is −40).
    static constexpr float kMaxPitch = 55.0f;
    static constexpr float kMinPitch = -40.0f;

    // ---- locks ----
    void LockCamera(const std::string& a_sTag);
    void UnlockCamera(const std::string& a_sTag);
    bool CameraLocked() const { return !l_iCameraLocks.empty(); }
    bool HasLock(const std::string& a_sTag) const;
    /// An interface element that suspends swiping while pressed; duplicates count separately.
    void UILock(engine::Object* a_oElement);
    void UIUnlock(engine::Object* a_oElement);
    /// True while a live interface element holds a swipe lock.
    bool SwipeSuspended();

    // ---- settings ----
    void SetPivotSetting(int Setting) { PivotSetting = static_cast<PivotAround>(Setting); }
    void SetPivotSetting(PivotAround a_oSetting) { PivotSetting = a_oSetting; }
    void ChangeCamControl();
    void UIToggleCameraControl(int Setting) { e_CameraMode = static_cast<CameraMode>(Setting); }

    // ---- animations ----
    void ReturnToDefault();
    void SwapBonsai(int a_iDirection);
    bool IsSliding() const { return fSwapBonsaiTimer > 0.0f; }

    /// One orbit step by (pitch, yaw) degrees with the pitch limit.
    void UpdateAxis(engine::Vector3 a_vValue);
    bool IsPhone() const { return engine::IsMobile(oPlatform); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Transform* Pivot() const;
    engine::Transform* CameraTransform() const;
    engine::Camera* MainCamera() const;
    engine::InputState& Input() const;
    engine::Vector3 OriginViewport() const;

    void ComputerStep(float dt);
    void PhoneStep(float dt);
    void ApplyComputerDrag(float& a_fRate) const;
    void Keyboard();
    void MouseOrbit(bool a_bLeftMayOrbit);
    void KeyboardPan();
    void SwipeFromTouches();
    void TwoFingerPan();
    void PlaceCamera(float dt);
    void MovePivotBySetting(float dt);
    engine::Vector3 FocusTarget();
    void UpdateZoomOutTargets();
    void AdvanceReturnToDefault(float dt);
    void AdvanceSlide(float dt);
    void FinishSlideHalf();
    void AttachEnvironment();
    void DetachEnvironment();

    // The button whose drag orbits: 0 left, 1 right; 3 a drag that does not orbit; -1 none held.
    int iOrbitButton = -1;
    engine::Vector2 vLastOrbitPos;
    engine::Weak<engine::SceneObject> oEnvironmentParent;
    bool bEnvironmentAttached = false;
};

} // namespace Verdane
