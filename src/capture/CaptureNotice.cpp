/*
 * Runs one countdown that drives the opacity: Show fills it, Update drains it in unscaled time and
 * Hide empties it.
 */
#include "capture/CaptureNotice.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Verdane {

void CaptureNotice::Awake() {
    if (!oGroup.Get()) oGroup = engine::Weak<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    SetOpacity(0.0f);
}

void CaptureNotice::Show(const std::string& a_sText) {
    sShown = a_sText;
    if (engine::Text* t = oText.Get()) t->text = a_sText;
    fRemaining = fSeconds + fFadeSeconds;
    SetOpacity(1.0f);
}

void CaptureNotice::Hide() {
    fRemaining = 0.0f;
    SetOpacity(0.0f);
}

void CaptureNotice::Update() {
    if (fRemaining <= 0.0f) return;
    fRemaining = std::max(0.0f, fRemaining - time().unscaledDeltaTime);
    // With the default times, the 3.9 seconds from Show stay at full opacity until 0.4 are left;
    // 0.1 left gives 0.25. A fade of zero cannot be divided by, so it switches straight from 1 to
    // 0.
    SetOpacity(fFadeSeconds > 0.0f ? std::min(1.0f, fRemaining / fFadeSeconds) : (fRemaining > 0.0f ? 1.0f : 0.0f));
}

void CaptureNotice::SetOpacity(float a_fOpacity) {
    engine::CanvasGroup* g = oGroup.Get();
    if (!g) return;
    g->alpha = a_fOpacity;
    g->interactable = false;
    g->blocksRaycasts = false;
}

} // namespace Verdane
