/*
 * Changes the scene's time scale from a UI value or by one step per key press, bounded through
 * MaxTimeMultiplier.
 */
#include "simulation/TimeSpeedUpForTesting.h"

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"

namespace Verdane {

void TimeSpeedUpForTesting::UISetTimeScale(float v) {
    if (v > 0.0f && v < static_cast<float>(MaxTimeMultiplier) + 1.0f) scene()->time().timeScale = v;
}

void TimeSpeedUpForTesting::Update() {
    const engine::InputState& input = scene()->input();
    if (!input.GetKey(engine::KeyCode::LeftShift)) return;
    float& scale = scene()->time().timeScale;
    // "=" shares its key with "+".
    if (input.GetKeyDown(engine::KeyCode::Plus) && scale < static_cast<float>(MaxTimeMultiplier)) scale += 1.0f;
    // Stepping needs a scale above 1, so 1.5 drops to 0.5 and stays there, never reaching zero.
    if (input.GetKeyDown(engine::KeyCode::Minus) && scale > 1.0f) scale -= 1.0f;
}

} // namespace Verdane
