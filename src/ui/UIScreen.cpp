/*
 * Fades a CanvasGroup and switches its input. ToggleOnOff sets a signed fFadeSpeed, Update applies
 * it through Fade, and zero means the screen is at rest.
 */
#include "ui/UIScreen.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verdane {

void UIScreen::Awake() {
    Group();
    if (bRepositionAtStart) transform()->SetLocalPosition(vDefaultPosition);
    if (bTurnOffAtStart) ToggleOnOff(false, true);
}

// Finds the group or adds one, so callers use the result without a null check.
engine::CanvasGroup* UIScreen::Group() {
    if (!oThisGroup) oThisGroup = GetComponent<engine::CanvasGroup>();
    if (!oThisGroup) oThisGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    return oThisGroup.Get();
}

void UIScreen::SetInput(bool a_bOn) {
    engine::CanvasGroup* g = Group();
    g->interactable = a_bOn;
    g->blocksRaycasts = a_bOn;
}

// Reads only the cached group, so it is false until Group has run; during a fade-out it is still
// true.
bool UIScreen::IsInteractable() const {
    engine::CanvasGroup* g = oThisGroup.Get();
    return g && g->interactable;
}

void UIScreen::SetDefaultPosition() { vDefaultPosition = transform()->localPosition(); }

void UIScreen::ToggleOnOff(bool a_bOn, bool a_bInstant) {
    engine::CanvasGroup* g = Group();
    // A zero fade time means no fade at all (a speed of 1/0 would turn the opacity into NaN).
    if (a_bInstant || (a_bOn ? fFadeInSeconds : fFadeOutSeconds) <= 0.0f) {
        // Stops a running fade, which would otherwise move the opacity again on the next update.
        fFadeSpeed = 0.0f;
        g->alpha = a_bOn ? 1.0f : 0.0f;
        SetInput(a_bOn);
        return;
    }
    if (a_bOn) {
        fFadeSpeed = 1.0f / fFadeInSeconds;
        SetInput(true);
        return;
    }
    // Input stays on until the fade ends.
    fFadeSpeed = -1.0f / fFadeOutSeconds;
}

void UIScreen::Update() { Fade(time().deltaTime); }

// A fade starts from the current opacity, so reversing one midway takes less than the full time.
// With fFadeOutSeconds at 0.25 the speed is -4: from 1, steps of 0.1 s give 0.6, 0.2, then -0.2,
// which is clamped to 0 and turns input off.
void UIScreen::Fade(float a_fDeltaTime) {
    if (fFadeSpeed == 0.0f) return;
    engine::CanvasGroup* g = Group();
    g->alpha += fFadeSpeed * a_fDeltaTime;
    if (fFadeSpeed < 0.0f && g->alpha <= 0.0f) {
        g->alpha = 0.0f;
        fFadeSpeed = 0.0f;
        SetInput(false);
    } else if (fFadeSpeed > 0.0f && g->alpha >= 1.0f) {
        g->alpha = 1.0f;
        fFadeSpeed = 0.0f;
    }
}

} // namespace Verdane
