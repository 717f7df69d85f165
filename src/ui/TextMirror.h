// Keeps a text showing a value that lives elsewhere (the tree's age in the menu), read each frame.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace Verdane {

class TextMirror : public engine::Component {
public:
    engine::Weak<engine::Text> oText;
    std::function<std::string()> fnSource;

protected:
    void LateUpdate() override;
};

} // namespace Verdane
