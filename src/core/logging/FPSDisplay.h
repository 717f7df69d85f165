// The frame rate, averaged over half a second, as "FPS: 60.00".
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace TarnwickCore {

class FPSDisplay : public engine::Component {
public:
    engine::Weak<engine::Text> fpsDisplay;
    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;

    /// One frame with this frame time and time scale; Update calls it.
    void Step(float a_fDeltaTime, float a_fTimeScale);

protected:
    void Update() override;
};

} // namespace TarnwickCore
