/*
 * Pointer events set two flags, currentState combines them with interactability, and LateUpdate
 * passes the matching tint to the graphic. The state is worked out anew on each update, so a
 * change in an enclosing group shows without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Needs both flags: sliding off while holding shows Normal, and sliding back shows Pressed
    // again.
    if (down_ && inside_) return State::Pressed;
    if (inside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (currentState()) {
    case State::Normal: g->SetTint(colors.normalColor); break;
    case State::Highlighted: g->SetTint(colors.highlightedColor); break;
    case State::Pressed: g->SetTint(colors.pressedColor); break;
    case State::Disabled: g->SetTint(colors.disabledColor); break;
    }
}

void Selectable::OnDisable() {
    // Cleared so that a control enabled again does not start out highlighted or pressed.
    inside_ = down_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }
// Decided at the moment of the press; becoming interactable later in the same hold does not count
// as pressed.
void Selectable::OnPointerDown(PointerEventData&) { down_ = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData&) { down_ = false; }

} // namespace engine
