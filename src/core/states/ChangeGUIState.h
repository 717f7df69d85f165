// Button handler: enters its screen state.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace TarnwickCore {

class GUIState;

class ChangeGUIState : public engine::Component {
public:
    std::shared_ptr<GUIState> state;
    void ChangeState();
};

} // namespace TarnwickCore
