// The hidden debug switch: a run of quick taps on a control (each within 0.4 s of the one before),
// then one more, toggles the debug controls of the options.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class ToggleDebugMode : public engine::Component {
public:
    static constexpr float kTapWindowSeconds = 0.4f;

    int iTapTimes = 6;
    float fTimer = 0.0f;
    int iCount = 0;

    /// One tap on the control that carries the switch.
    void UI_Tap();

protected:
    void Update() override;
};

} // namespace Verdane
