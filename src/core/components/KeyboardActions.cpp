/*
 * Checks the shortcuts on each update, but skips them all while a master key is set and not held.
 */
#include "core/components/KeyboardActions.h"

#include "engine/scene/Scene.h"

namespace TarnwickCore {

void KeyboardActions::Update() {
    const engine::InputState& input = scene()->input();
    if (masterKey != engine::KeyCode::None && !input.GetKey(masterKey)) return;
    for (const KeyAction& action : keyActions) action.CheckInvoke(input);
}

} // namespace TarnwickCore
