// A text that shows the application's version after a lead text ("Version 1.4").
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Verdane {

class SetVersionNumber : public engine::Component {
public:
    std::string sPreText;

protected:
    void Start() override;
};

} // namespace Verdane
