// Zoom of the orbit camera: pinch on a phone, the mouse wheel on a computer, moving this
// placement along its local depth between two limits, and an eased return to the starting zoom
// when the save-slot screen opens.
#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Verdane {

class CameraController;

class CameraZoom : public engine::Component {
public:
    float TouchZoomSpeed = 0.5f;      // depth units per pixel of pinch
    float MouseWheelZoomSpeed = 0.5f; // depth units per unit of wheel movement
    float fMaxZoom = -5.0f;           // nearest
    float fMinZoom = -15.0f;          // farthest
    float fPinchZoomThreshold = 0.3f; // pixels
    engine::Weak<CameraController> o_CameraController;
    bool bDirtyZoom = false;
    engine::AnimationCurve oZoomReturn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fReturnTime = 0.0f;
    float fReturnToDefaultTimer = 0.0f;
    engine::Vector3 vOriginalPosition;
    engine::Vector3 vStartingZoom;
    /// Phones pinch; every other platform also zooms with the wheel.
    engine::PlatformKind oPlatform = engine::PlatformKind::DesktopLinux;

    float GetCurrentZoom() const;
    /// The zoom changed during this frame's step.
    bool DirtyZoom() const { return bDirtyZoom; }
    void ReturnToDefault(float a_fTime);
    /// Puts the depth at a_fZoom within the limits (x and y go to 0).
    void SetZoomClamped(float a_fZoom);

protected:
    void Start() override;
    void Update() override;

private:
    bool CameraLocked() const;
    void Pinch();
    void Wheel();
    void AdvanceReturn(float dt);
};

} // namespace Verdane
