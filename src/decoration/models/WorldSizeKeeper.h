// Keeps an object at its authored size in the world whatever it hangs under: the lock marker is
// made a child of the camera, whose rig may be scaled up to the garden's units.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Verdane::Models {

class WorldSizeKeeper : public engine::Component {
  public:
    engine::Vector3 vWorldScale = engine::Vector3::one();

    /// Sets the local scale that gives vWorldScale under the current parent.
    void Apply();

  protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace Verdane::Models
