// The panels of the in-game menu and the credits, built from content/ui/screens.json.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Button;
class InputField;
class SceneObject;
class Text;
class Transform;
} // namespace engine

namespace Verdane {

class EditTreeName;
class InGameMenu;
class ScrollingText;
class UIScreen;
class UiKit;

/// A panel filling the canvas: a fading screen that starts hidden.
UIScreen* MakeScreen(const UiKit& a_kit, engine::Transform* a_canvas, const std::string& a_sName, const nlohmann::json& a_layout);

struct InGameMenuPanel {
    UIScreen* screen = nullptr;
    engine::SceneObject* card = nullptr;
    engine::InputField* nameField = nullptr;
    EditTreeName* nameEditor = nullptr;
    engine::Text* age = nullptr;
    /// Where the capture buttons (share, time-lapse) go: an empty row until they are added.
    engine::SceneObject* captureRow = nullptr;
    engine::Button* quitButton = nullptr;
};

/// The menu card with the tree's name and one button per authored entry, bound to the menu's
/// handlers; a_bDesktop keeps the desktop-only entries (quit).
InGameMenuPanel BuildInGameMenuPanel(const UiKit& a_kit, engine::Transform* a_canvas, const nlohmann::json& a_layout,
                                     InGameMenu& a_menu, bool a_bDesktop);

/// Adds a button to the menu's capture row; the row is shown once it holds one.
engine::Button* AddCaptureButton(const UiKit& a_kit, InGameMenuPanel& a_panel, const std::string& a_sName,
                                 const std::string& a_sLabel, const std::string& a_sIconHex, std::function<void()> a_fnClick);

struct CreditsPanel {
    UIScreen* screen = nullptr;
    ScrollingText* scroller = nullptr;
    engine::Button* backButton = nullptr;
};

CreditsPanel BuildCreditsPanel(const UiKit& a_kit, engine::Transform* a_canvas, const nlohmann::json& a_layout);

} // namespace Verdane
