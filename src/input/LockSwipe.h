// Placed on interface elements: while one is pressed, the camera ignores swipes, so dragging a
// slider or a scroll view does not turn the view.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Verdane {

class CameraController;

class LockSwipe : public engine::Component {
public:
    engine::Weak<CameraController> oCameraController;
    /// Released while dragging: the unlock waits until the primary pointer is really up.
    bool bBUGGEDWaitingOnMouseUp = false;

    /// Pointer-down and pointer-up of this element, from the interface's event system.
    void OnPointerDown();
    void OnPointerUp(bool a_bDragging);
    bool HoldsLock() const { return bHolding; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    bool bHolding = false;
};

} // namespace Verdane
