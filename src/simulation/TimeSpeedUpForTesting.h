// A developer's control of the engine's time scale: Left Shift with "=" or "-".
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class TimeSpeedUpForTesting : public engine::Component {
public:
    /// Ignored unless 0 < v < MaxTimeMultiplier + 1.
    void UISetTimeScale(float v);

    int MaxTimeMultiplier = 10;

protected:
    void Update() override;
};

} // namespace Verdane
