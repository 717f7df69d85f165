/*
 * Averages the per-frame rates over an interval, then writes the text and starts a new interval.
 */
#include "core/logging/FPSDisplay.h"

#include <cstdio>

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace TarnwickCore {

void FPSDisplay::Update() { Step(time().deltaTime, time().timeScale); }

void FPSDisplay::Step(float a_fDeltaTime, float a_fTimeScale) {
    engine::Text* display = fpsDisplay.Get();
    // A zero frame time would divide by zero below, so such a frame is not counted.
    if (!display || a_fDeltaTime <= 0.0f) return;
    timeleft -= a_fDeltaTime;
    // A scale of 1 and 0.02 seconds add 50.
    accum += a_fTimeScale / a_fDeltaTime;
    ++frames;
    if (timeleft > 0.0f) return;
    char text[48];
    std::snprintf(text, sizeof text, "FPS: %.2f", static_cast<double>(accum / static_cast<float>(frames)));
    display->text = text;
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

} // namespace TarnwickCore
