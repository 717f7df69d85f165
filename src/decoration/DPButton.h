// A button of the placement menu that puts one decoration template on the pot.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
struct Template;
class Text;
} // namespace engine

namespace Verdane {

class DecorationManager;

class DPButton : public engine::Component {
public:
    /// Names the button after the template and shows the template's name as its label.
    void Initialise(const engine::Template* a_oTemplate, bool a_bUnlocked, DecorationManager* a_oManager);
    /// Places the template, closes the menu (the button's parent), keeps an undo step and saves.
    void UI_PlaceDecoration();

    const engine::Template* oDecorationPackTemplate = nullptr;
    engine::Weak<DecorationManager> oDecorationManager;
    engine::Weak<engine::Text> oText;
    engine::Weak<engine::SceneObject> oInGameMenu;
    bool bUnlocked = true;
};

} // namespace Verdane
