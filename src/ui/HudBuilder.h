// Assembles the in-game interface from content/ui/hud.json: the canvas, the tool toggles in a
// toggle group with icons, the menu button, the tree's name and age, the fast-growth button, the
// in-game panel as a UIScreen, and one UIState record per authored state with its background.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Scene.h"
#include "ui/UIStates.h"

namespace engine {
class Button;
class Canvas;
class Text;
class Toggle;
class ToggleGroup;
} // namespace engine

namespace Verdane {

class BackgroundColour;
class UIScreen;
class UIStateManager;

struct Hud {
    engine::Canvas* canvas = nullptr;
    UIScreen* inGamePanel = nullptr;
    engine::ToggleGroup* tools = nullptr;
    engine::Toggle* growToggle = nullptr;
    engine::Toggle* pruneToggle = nullptr;
    engine::Toggle* waterToggle = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Button* fastGrowthButton = nullptr;
    engine::Button* undoButton = nullptr;     // beside the tools; shown with the prune tool
    engine::Button* decorateButton = nullptr; // opens the catalogue on its last page
    engine::Text* treeName = nullptr;
    engine::Text* treeAge = nullptr;
};

class HudBuilder {
public:
    // Builds under a new "UICanvas" object; the states go into the manager's l_oUIStates (the
    // manager should still be inactive so its start sees them). Background sets are looked up by
    // name; a missing one leaves the state without a colour.
    static Hud Build(engine::Scene& a_scene, const nlohmann::json& a_hud, UIStateManager* a_manager,
                     const std::vector<std::shared_ptr<BackgroundColour>>& a_backgrounds);
    static Hud BuildFromFile(engine::Scene& a_scene, const std::string& a_sPath, UIStateManager* a_manager,
                             const std::vector<std::shared_ptr<BackgroundColour>>& a_backgrounds);
};

} // namespace Verdane
