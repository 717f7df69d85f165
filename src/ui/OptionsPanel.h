// The options screen (the scene object "Options"): a card with pages behind tabs (General: sound,
// notifications, camera, debug; Tree: restart the tutorial, start the tree again, the code field;
// on desktop also Display and Controls), each page a scroll view so it fits any window and
// interface size.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Button;
class InputField;
class SceneObject;
class Toggle;
class Transform;
} // namespace engine

namespace Verdane {

class ControlsMenu;
class DisplayMenu;
class KeyCheck;
class SettingsMainMenu;
class ToggleDebugMode;
class UIScreen;
class UiKit;

struct OptionsPanel {
    UIScreen* screen = nullptr;
    SettingsMainMenu* settings = nullptr;
    DisplayMenu* display = nullptr;
    ControlsMenu* controls = nullptr;
    KeyCheck* code = nullptr;
    ToggleDebugMode* hiddenSwitch = nullptr;
    engine::Button* resetTree = nullptr;
    engine::Button* restartTutorial = nullptr;
    engine::Button* backButton = nullptr;
    static constexpr int kGeneral = 0, kTree = 1, kDisplay = 2, kControls = 3, kPages = 4;
    engine::Toggle* tabs[kPages] = {};
    engine::SceneObject* pages[kPages] = {}; // the scrolled content of each page
};

/// a_bDesktop adds the Display and Controls pages.
OptionsPanel BuildOptionsPanel(const UiKit& a_kit, engine::Transform* a_canvas, const nlohmann::json& a_layout,
                               bool a_bDesktop);

/// Lists the keyboard actions on the Controls page (again, when modules registered more since).
void FillControlsPage(const UiKit& a_kit, OptionsPanel& a_panel);

} // namespace Verdane
