// A button for something that cannot be taken back (starting a tree again): the first press arms
// it and changes its label to ask for a second press, which must come within a few seconds.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Verdane {

class ArmedButton : public engine::Component {
public:
    engine::Weak<engine::Text> oLabel;
    std::string sArmedText = "Press again to confirm";
    float fArmedSeconds = 3.0f;
    std::function<void()> fnConfirmed;
    std::function<void()> fnArmed; // the first press (a click sound)

    void UI_Press();
    bool IsArmed() const { return fRemaining > 0.0f; }
    /// Hooks UI_Press to the button on the same object.
    void Bind();

protected:
    void Update() override;

private:
    void Disarm();
    std::string sIdleText;
    float fRemaining = 0.0f;
};

} // namespace Verdane
