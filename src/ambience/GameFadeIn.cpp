/*
 * Sets the CanvasGroup's alpha from the curve every frame, measuring time from Start.
 */
#include "ambience/GameFadeIn.h"

#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Verdane {

void GameFadeIn::Awake() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
}

void GameFadeIn::Start() { fStarted = time().time; }

void GameFadeIn::Update() {
    auto* group = GetComponent<engine::CanvasGroup>();
    // Without a positive multiplier there is nothing to divide by, and the group stays at the full
    // opacity Awake gave it.
    if (!group || fFadeInMultiplier <= 0.0f) return;
    group->alpha = FadeCurve.Evaluate(static_cast<float>(time().time - fStarted) / fFadeInMultiplier);
}

} // namespace Verdane
