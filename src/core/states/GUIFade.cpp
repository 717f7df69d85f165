/*
 * Looks up the canvas group on creation and copies each new effect value to its alpha while the
 * group exists.
 */
#include "core/states/GUIFade.h"

namespace TarnwickCore {

void GUIFade::Awake() {
    AnimEffect::Awake();
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void GUIFade::OnValueChanged(float a_newValue) {
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = a_newValue;
}

} // namespace TarnwickCore
