/*
 * Runs a timer up and down between 0 and flashInterval and colours the graphic from a gradient at
 * that fraction. The gradient starts at the colour the graphic has when BuildGradient runs.
 */
#include "core/states/Flash.h"

#include "engine/scene/Time.h"

namespace TarnwickCore {

void Flash::Awake() {
    // Must come first: it fills thisUIElement, which BuildGradient reads.
    GUIEffect::Awake();
    BuildGradient();
}

void Flash::BuildGradient() {
    engine::Graphic* g = thisUIElement.Get();
    engine::Color start = g ? g->color : engine::Color::white();
    std::vector<engine::GradientColorKey> colors{{start, 0.0f}};
    std::vector<engine::GradientAlphaKey> alphas{{start.a, 0.0f}};
    float n = static_cast<float>(flashColors.size());
    for (size_t i = 0; i < flashColors.size(); ++i) {
        // The starting colour holds position 0, so two flash colours land at 0.5 and 1.
        float t = static_cast<float>(i + 1) / n;
        colors.push_back({flashColors[i], t});
        alphas.push_back({flashColors[i].a, t});
    }
    gradient.SetKeys(colors, alphas);
}

void Flash::ApplyFlash() {
    timer += time().deltaTime * static_cast<float>(flipped);
    if (timer >= flashInterval) {
        flipped = -flipped;
        timer = flashInterval;
    }
    if (timer < 0.0f) {
        timer = 0.0f;
        flipped = -flipped;
    }
    if (engine::Graphic* g = thisUIElement.Get()) g->color = gradient.Evaluate(flashInterval > 0 ? timer / flashInterval : 0.0f);
}

void Flash::DeactivatingUpdate() {
    ApplyFlash();
    // ApplyFlash sets the timer to exactly 0 at the low end, so this test is met. A stop on the
    // way up still swings to the top first.
    if (timer == 0.0f) Complete();
}

} // namespace TarnwickCore
