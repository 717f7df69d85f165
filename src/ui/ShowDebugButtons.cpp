/*
 * Flips a flag and mirrors it in the group's opacity and input; Start flips the initial true,
 * hiding the buttons.
 */
#include "ui/ShowDebugButtons.h"

#include "engine/ui/CanvasGroup.h"

namespace Verdane {

void ShowDebugButtons::UI_ToggleButtons() {
    bButtonsOn = !bButtonsOn;
    engine::CanvasGroup* g = oButtonGroup.Get();
    if (!g) return;
    g->alpha = bButtonsOn ? 1.0f : 0.0f;
    g->interactable = bButtonsOn;
    g->blocksRaycasts = bButtonsOn;
}

} // namespace Verdane
