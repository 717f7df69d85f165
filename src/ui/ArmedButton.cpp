/*
 * Runs a two-press confirmation on one countdown: UI_Press starts it, or confirms while it is
 * running, and Update disarms once it runs out.
 */
#include "ui/ArmedButton.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Verdane {

void ArmedButton::Bind() {
    if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { UI_Press(); });
}

void ArmedButton::UI_Press() {
    engine::Text* label = oLabel.Get();
    if (IsArmed()) {
        // Disarmed first, so the callback finds the button idle and its label restored.
        Disarm();
        if (fnConfirmed) fnConfirmed();
        return;
    }
    fRemaining = fArmedSeconds;
    if (label) {
        sIdleText = label->text;
        label->text = sArmedText;
    }
    if (fnArmed) fnArmed();
}

void ArmedButton::Disarm() {
    fRemaining = 0.0f;
    if (engine::Text* label = oLabel.Get(); label && !sIdleText.empty()) label->text = sIdleText;
}

void ArmedButton::Update() {
    if (fRemaining <= 0.0f) return;
    // Unscaled time keeps the countdown independent of the time scale.
    fRemaining -= scene()->time().unscaledDeltaTime;
    if (fRemaining <= 0.0f) Disarm();
}

} // namespace Verdane
