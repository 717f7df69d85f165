// The options' list of keyboard actions: each row shows the key bound to an action; pressing it
// waits for the next key (Escape or a press elsewhere cancels), which then becomes the action's
// key and is written to the controls file at once.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Verdane {

class ControlsMenu : public engine::Component {
public:
    struct Row {
        std::string sAction;
        engine::Weak<engine::Button> oButton;
        engine::Weak<engine::Text> oKeyText;
    };

    std::vector<Row> l_oRows;
    std::string sWaitingText = "Press a key...";

    /// Starts waiting for the key of the row's action.
    void UI_StartRebind(const std::string& a_sAction);
    void UI_ResetKeys();
    const std::string& WaitingFor() const { return sWaiting; }
    void RefreshLabels();

protected:
    void Update() override;

private:
    engine::KeyCode KeyPressed() const;
    void Finish(engine::KeyCode a_oKey);
    void Store();

    std::string sWaiting;
    int iStartFrame = 0;
};

} // namespace Verdane
