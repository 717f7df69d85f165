// A one-off burst of particles, let out when the effect first runs: by then whoever made it has
// put it where it belongs, so the burst starts there rather than where the object was made.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class ParticleBurst : public engine::Component {
public:
    int iCount = 30;

protected:
    void Start() override;
};

} // namespace Verdane
