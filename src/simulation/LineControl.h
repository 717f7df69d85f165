// The handle at the growth guide's arrowhead: an interface image the player presses and drags to
// point the selected branch at another place on the backdrop behind the tree.
#pragma once

#include <cstdint>

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Verdane {

class CameraController;
class GrowthGuideLine;

class LineControl : public TarnwickCore::BehaviourExtended, public engine::IPointerDownHandler {
public:
    static constexpr const char* kCameraLock = "DirectionArrow";
    static constexpr const char* kBackdropTag = "BackPlane";
    static constexpr float kRayLength = 5000.0f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void SetControlling(bool a_bControlling);
    /// Unless the handle is held, puts it over the world point.
    void HardSetPos(engine::Vector3 a_vWorldPos);
    void SetVisible(bool a_bVisible);

    engine::Weak<GrowthGuideLine> oGrowthGuideLine;
    engine::Weak<CameraController> oCameraController;
    bool bControlling = false;
    uint32_t oLayerMask = engine::Physics::AllLayers;

protected:
    void Update() override;

private:
    CameraController* Camera();
    void Steer();
};

} // namespace Verdane
