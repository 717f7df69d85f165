/*
 * Polls the toggle every frame, moves fProgress towards its state and maps that through the curve
 * onto the handle's anchors. A toggle flipped in mid-slide turns back from where the handle
 * stands.
 */
#include "ambience/SlideToggle.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Verdane {

// A toggle shown already on starts with its handle in place, not sliding in.
void SlideToggle::Start() {
    if (const engine::Toggle* toggle = GetComponent<engine::Toggle>()) fProgress = toggle->isOn() ? 1.0f : 0.0f;
    Place();
}

void SlideToggle::Update() {
    const engine::Toggle* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    // At 0.5 seconds, a frame of 0.1 moves 0.2 of the way; without a positive duration the slide
    // is over in one frame.
    const float step = f_ToggleSeconds > 0.0f ? time().deltaTime / f_ToggleSeconds : 1.0f;
    fProgress = std::clamp(fProgress + (toggle->isOn() ? step : -step), 0.0f, 1.0f);
    Place();
}

void SlideToggle::Place() {
    engine::RectTransform* handle = toggleHandle.Get();
    if (!handle) return;
    const float c = handleMovement.Evaluate(fProgress);
    handle->SetAnchors(offAnchorPosMin + (onAnchorPosMin - offAnchorPosMin) * c,
                       offAnchorPosMax + (onAnchorPosMax - offAnchorPosMax) * c);
}

} // namespace Verdane
