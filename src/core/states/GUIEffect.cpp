/*
 * Looks up the graphic and its rectangle on creation; Start then activates the effect if
 * activateOnStart is set.
 */
#include "core/states/GUIEffect.h"

namespace TarnwickCore {

void GUIEffect::Awake() {
    thisUIElement = GetComponent<engine::Graphic>();
    rectTransform = GetComponent<engine::RectTransform>();
}

void GUIEffect::Start() {
    if (activateOnStart) Activate(nullptr);
}

} // namespace TarnwickCore
