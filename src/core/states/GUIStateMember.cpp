/*
 * Links a panel to its screen states. Awake collects them, OnEnable and OnDisable add the panel to
 * each and take it out, and Start makes them known to the manager. A state then calls SetActive,
 * which runs the handlers before it fades the screen.
 */
#include "core/states/GUIStateMember.h"

#include "core/states/GUIScreen.h"
#include "core/states/GUIState.h"
#include "core/states/GUIStateManager.h"
#include "engine/scene/SceneObject.h"

namespace TarnwickCore {

void GUIStateMember::Awake() {
    thisGUIScreen = GetComponent<GUIScreen>();
    CollectStates();
}

void GUIStateMember::CollectStates() {
    states.clear();
    // Two members with the same state list it twice; Register and RegisterState ignore the repeat.
    for (GUIStateMember* m : gameObject()->GetComponentsInChildren<GUIStateMember>(true))
        if (m->state) states.push_back(m->state);
}

void GUIStateMember::OnEnable() {
    for (const auto& s : states) s->Register(this);
}

void GUIStateMember::OnDisable() {
    for (const auto& s : states) s->Unregister(this);
}

void GUIStateMember::Start() {
    if (GUIStateManager* m = GUIStateManager::Instance())
        for (const auto& s : states) m->RegisterState(s);
}

void GUIStateMember::SetActive(bool a_active) {
    (a_active ? onActive : onInactive).Invoke();
    if (GUIScreen* screen = thisGUIScreen.Get()) screen->ToggleOnOff(a_active, false);
}

} // namespace TarnwickCore
