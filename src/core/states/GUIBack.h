// Button handler: returns to the previous screen state.
#pragma once

#include "engine/scene/Component.h"

namespace TarnwickCore {

class GUIBack : public engine::Component {
public:
    void UI_GUIBack();
};

} // namespace TarnwickCore
