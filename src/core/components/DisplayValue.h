// Shows a value in the text on its object, between a prefix and a suffix.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace TarnwickCore {

class DisplayValue : public engine::Component {
public:
    engine::Weak<engine::Text> display;
    std::string prefix;
    std::string suffix;

    void UpdateDisplay(float a_value);
    void UpdateDisplay(int a_value);
    void UpdateDisplay(const std::string& a_value);

protected:
    void Awake() override;
};

} // namespace TarnwickCore
