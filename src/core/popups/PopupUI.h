// The popup window: one popup at a time; popups asked for meanwhile wait in a queue and follow
// when the shown one is closed. Popup text is shown plain and capped.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace TarnwickCore {

class GUIScreen;
class Popup;

class PopupUI : public engine::Component {
public:
    static constexpr size_t kMaxTextChars = 400;

    engine::Weak<engine::SceneObject> popupParent;
    engine::Weak<GUIScreen> guiScreen;
    engine::Weak<engine::Text> displayText;
    std::vector<std::shared_ptr<Popup>> displayQueue;
    float delay = 1.0f;
    std::shared_ptr<Popup> currentPopup;
    /// While this holds (another card is on screen where the window shows), the next popup waits,
    /// asked for again after the delay.
    std::function<bool()> fnWaitWhile;

    bool DisplayingPopup() const { return displayingPopup; }
    void DisplayPopup(const std::shared_ptr<Popup>& a_popup, bool a_overrideDelay);
    void INV_DisplayNext() { DisplayNext(false); }
    void DisplayNext(bool a_skip);
    void UI_Close();

protected:
    void Awake() override;

private:
    bool displayingPopup = false;
};

} // namespace TarnwickCore
