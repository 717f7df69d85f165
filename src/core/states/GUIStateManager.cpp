/*
 * Keeps visited states as a stack: SetState pushes, Back pops, and the last entry is the one
 * shown. Both switch the old state off before the new one on, so a panel belonging to both ends up
 * shown.
 */
#include "core/states/GUIStateManager.h"

#include <algorithm>

#include "core/states/GUIState.h"

namespace TarnwickCore {

void GUIStateManager::Start() {
    if (!currentState) return;
    for (const auto& s : allStates)
        if (s != currentState) s->SetActive(false);
    SetState(currentState);
}

void GUIStateManager::SetState(const std::shared_ptr<GUIState>& a_state) {
    if (!a_state) return;
    if (!stateHistory.empty()) stateHistory.back()->SetActive(false);
    currentState = a_state;
    stateHistory.push_back(a_state);
    a_state->SetActive(true);
}

void GUIStateManager::Back() {
    // The last remaining entry is never popped: after A then B, one Back shows A and a second does
    // nothing.
    if (stateHistory.size() < 2) return;
    stateHistory.back()->SetActive(false);
    stateHistory.pop_back();
    currentState = stateHistory.back();
    currentState->SetActive(true);
}

void GUIStateManager::RegisterState(const std::shared_ptr<GUIState>& a_state) {
    if (!a_state) return;
    if (std::find(allStates.begin(), allStates.end(), a_state) == allStates.end()) allStates.push_back(a_state);
}

} // namespace TarnwickCore
