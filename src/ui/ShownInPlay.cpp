/*
 * Each frame the current interface state decides whether the card shows, and a canvas group
 * applies that to opacity and input. The object itself stays active, so Update keeps running and
 * can bring it back.
 */
#include "ui/ShownInPlay.h"

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIStateManager.h"

namespace Verdane {

// Climbs through all the parents, so one hidden card anywhere above is enough; null or an object
// under no card counts as shown.
bool ShownInPlay::ShownAt(const engine::SceneObject* a_object) {
    for (const engine::SceneObject* o = a_object; o; o = o->parentObject())
        if (const ShownInPlay* card = o->GetComponent<ShownInPlay>(); card && !card->IsShown()) return false;
    return true;
}

void ShownInPlay::Awake() { oGroup = gameObject()->AddComponent<engine::CanvasGroup>(); }

void ShownInPlay::Update() {
    if (!oStates) oStates = scene()->FindObjectOfType<UIStateManager>(true);
    const UIStateManager* states = oStates.Get();
    const UIState* state = states ? states->CurrentState() : nullptr;
    // Without a state machine there is no menu to make way for.
    bShown = !state || state->Settings().IsInGame();
    engine::CanvasGroup* group = oGroup.Get();
    if (!group) return;
    group->alpha = bShown ? 1.0f : 0.0f;
    group->interactable = bShown;
    group->blocksRaycasts = bShown;
}

} // namespace Verdane
