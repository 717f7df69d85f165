// Grows the background sphere's collider a little with the zoom, so that pointer rays from a
// zoomed-out camera still meet the sphere.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SphereCollider;
}

namespace Verdane {

class CameraZoom;

class BackPlaneZoomScaler : public engine::Component {
public:
    engine::Weak<CameraZoom> oCameraZoom;
    engine::Weak<engine::SphereCollider> oSphereCol;
    float fStartingRadius = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Verdane
