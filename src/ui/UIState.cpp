/*
 * Turns one state's panel on or off and passes the same switch to its settings, which run even
 * when the state has no panel.
 */
#include "ui/UIState.h"

#include "ui/UIScreen.h"

namespace Verdane {

void UIState::Toggle(bool a_bOn, bool a_bInstant) {
    if (UIScreen* s = oScreen.Get()) s->ToggleOnOff(a_bOn, a_bInstant);
    oSettings.SetActive(a_bOn);
}

} // namespace Verdane
