// A butterfly's flight: each frame it moves its path walker on (the walker itself stays switched
// off, so it is driven once).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Verdane {

class SplineWalker;

class ButterflyBehaviour : public engine::Component {
public:
    engine::Weak<SplineWalker> oBirdSpline;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Verdane
