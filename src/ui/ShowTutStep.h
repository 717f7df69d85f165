// A button that asks for a tutorial step: at once and even when completed, unless set otherwise.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Verdane {

class ShowTutStep : public engine::Component {
public:
    bool overrideDelay = true;
    bool overrideAlreadyCompleteCheck = true;
    std::string stepName;

    void UI_ShowTutStep();
};

} // namespace Verdane
