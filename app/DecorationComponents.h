// Scene components of the garden's decoration assembly: the placement menu, which lists every
// decoration template as a button, and the lock toggle's icon.
#pragma once

#include <string>
#include <vector>

#include "ui/UiKit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace Verdane {
class DPButton;
class DecorationManager;
class UIStateManager;
} // namespace Verdane

namespace VerdaneApp {

class PlacementMenu : public engine::Component {
public:
    static constexpr const char* kFolder = "Prefabs/Decorations";

    /// Opens the menu as the store state (the catalogue's, until the catalogue exists).
    void Open();
    /// Back to the tool the player had.
    void Close();
    /// The buttons, one per template in the folder, in the folder's order.
    const std::vector<engine::Weak<Verdane::DPButton>>& Buttons() const { return buttons; }
    /// The template's name as the player reads it: "StoneLantern" and "Stone_Lantern" as "Stone Lantern".
    static std::string DisplayName(const std::string& a_sTemplateName);

    engine::Weak<engine::SceneObject> grid; // the buttons' parent, which a placement hides
    engine::Weak<engine::Text> emptyText;
    engine::Weak<Verdane::UIStateManager> states;
    engine::Weak<Verdane::DecorationManager> manager;
    Verdane::UiStyle style;
    int columns = 4;
    int portraitColumns = 3;
    float buttonHeight = 96.0f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void BuildButtons();
    void Layout();
    void Place(Verdane::DPButton* a_oButton);

    std::vector<engine::Weak<Verdane::DPButton>> buttons;
    bool bPortraitLaidOut = false;
    bool bLaidOut = false;
};

// Shows a closed or an open padlock on the lock toggle as it is on or off.
class LockToggleIcon : public engine::Component {
public:
    engine::Weak<engine::Toggle> toggle;
    engine::Weak<engine::Text> icon;
    std::string lockedGlyph, unlockedGlyph;

protected:
    void LateUpdate() override;
};

} // namespace VerdaneApp
