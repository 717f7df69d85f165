// A card that belongs beside the tree in play (a tutorial step, a popup, the rating prompt): while
// a menu, the options or the catalogue is open it is hidden and takes no pointer or key, and it
// comes back as it was once play resumes, so nothing it shows is lost and it never covers a menu.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
} // namespace engine

namespace Verdane {

class UIStateManager;

class ShownInPlay : public engine::Component {
public:
    /// Whether the card is shown now (its own fades aside).
    bool IsShown() const { return bShown; }
    /// The same for whatever card an object belongs to: true when none of its cards is hidden.
    static bool ShownAt(const engine::SceneObject* a_object);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Weak<engine::CanvasGroup> oGroup; // a group of its own: the card's fades keep theirs
    engine::Weak<UIStateManager> oStates;
    bool bShown = true;
};

} // namespace Verdane
