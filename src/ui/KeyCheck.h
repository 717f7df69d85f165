// The code field of the options: "#" codes switch the debug controls, mark a development device or
// add hours to the tree; anything else is cleared.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class InputField;
}

namespace Verdane {

class KeyCheck : public engine::Component {
public:
    engine::Weak<engine::InputField> ui_InputField;

    void CheckKey();
    void BindField();

private:
    bool RunCode(const std::string& a_sCode);
    void SetText(const std::string& a_sText);
};

} // namespace Verdane
