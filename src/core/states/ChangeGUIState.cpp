/*
 * Passes the assigned state to the registered manager; without a state or a manager nothing
 * happens.
 */
#include "core/states/ChangeGUIState.h"

#include "core/states/GUIStateManager.h"

namespace TarnwickCore {

void ChangeGUIState::ChangeState() {
    if (!state) return;
    if (GUIStateManager* m = GUIStateManager::Instance()) m->SetState(state);
}

} // namespace TarnwickCore
