// Sets the text on its object from a handler: a string, a float or an int.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace TarnwickCore {

class TextActions : public engine::Component {
public:
    engine::Text* ThisText();
    void SetText(const std::string& a_value);
    void SetText(float a_value);
    void SetText(int a_value);

private:
    engine::Weak<engine::Text> thisText;
};

} // namespace TarnwickCore
