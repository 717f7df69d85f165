/*
 * Fades a panel by moving its canvas group's alpha over time. ToggleOnOff either sets alpha and
 * input at once, or stores a signed fadeSpeed and starts the Fade routine, which steps alpha each
 * frame towards the end the sign points to. Because fadeSpeed is shared, a new toggle also changes
 * the direction of a routine that is still running.
 */
#include "core/states/GUIScreen.h"

#include "core/logging/DebugTools.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace TarnwickCore {

void GUIScreen::Awake() {
    if (!thisGroup) thisGroup = GetComponent<engine::CanvasGroup>();
    if (!thisGroup) thisGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    if (turnOffAtStart) ToggleOnOff(false, true);
}

engine::CanvasGroup* GUIScreen::Group() {
    // Lets a toggle work even before Awake has filled thisGroup.
    if (!thisGroup) thisGroup = GetComponent<engine::CanvasGroup>();
    return thisGroup.Get();
}

void GUIScreen::SetInput(bool a_on) {
    engine::CanvasGroup* g = Group();
    g->blocksRaycasts = a_on;
    g->interactable = a_on;
}

// Stays true during a fade out, because Fade switches input off only once alpha reaches 0.
bool GUIScreen::IsInteractable() const {
    engine::CanvasGroup* g = thisGroup.Get();
    return g && g->interactable;
}

void GUIScreen::ToggleOnOff(bool a_bOn, bool a_bInstant) {
    engine::CanvasGroup* g = Group();
    if (!g) return;
    // A zero fade time means no fade at all (a speed of 1/0 would turn the opacity into NaN).
    if (a_bInstant || (a_bOn ? fadeInSeconds : fadeOutSeconds) <= 0.0f) {
        fadeSpeed = 0.0f;
        g->alpha = a_bOn ? 1.0f : 0.0f;
        SetInput(a_bOn);
        return;
    }
    if (a_bOn) {
        // Alpha per second: a fade of 0.25 seconds gives 4.
        fadeSpeed = 1.0f / fadeInSeconds;
        SetInput(true);
    } else {
        fadeSpeed = -1.0f / fadeOutSeconds;
    }
    // Each toggle starts its own routine; two running at once both add the speed each frame.
    if (isActiveAndEnabled()) StartRoutine(Fade());
}

engine::Routine GUIScreen::Fade() {
    engine::CanvasGroup* g = Group();
    while ((fadeSpeed > 0.0f && g->alpha < 1.0f) || (fadeSpeed < 0.0f && g->alpha > 0.0f)) {
        g->alpha += fadeSpeed * time().deltaTime;
        co_await engine::NextFrame{};
    }
    // The last step can overshoot, say to -0.03 or 1.02, so alpha is set back to the exact end.
    if (g->alpha <= 0.0f) {
        g->alpha = 0.0f;
        SetInput(false);
    } else if (g->alpha >= 1.0f) {
        g->alpha = 1.0f;
    }
}

void GUIScreen::Isolate() {
    DebugTools::Log("Are you sure you want to be using this at runtime? It wasn't made for this.");
    engine::Transform* mine = transform();
    for (GUIScreen* s : scene()->FindObjectsOfType<GUIScreen>(true)) {
        // Screens inside this one keep their present state; of the others, only those that contain
        // it are turned on.
        if (s == this || s->transform()->IsChildOf(mine)) continue;
        s->ToggleOnOff(mine->IsChildOf(s->transform()), false);
    }
    ToggleOnOff(true, false);
}

} // namespace TarnwickCore
