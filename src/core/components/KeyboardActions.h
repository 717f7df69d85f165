// Keyboard shortcuts: each named key runs its handlers when it goes down, optionally only while
// a master key is held.
#pragma once

#include <string>
#include <vector>

#include "core/shared/HandlerList.h"
#include "engine/input/InputState.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

struct KeyAction {
    std::string name;
    engine::KeyCode key = engine::KeyCode::None;
    VoidEvent actions;

    void CheckInvoke(const engine::InputState& a_input) const {
        if (key != engine::KeyCode::None && a_input.GetKeyDown(key)) actions.Invoke();
    }
};

class KeyboardActions : public engine::Component {
public:
    engine::KeyCode masterKey = engine::KeyCode::None;
    std::vector<KeyAction> keyActions;

protected:
    void Update() override;
};

} // namespace TarnwickCore
