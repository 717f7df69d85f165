/*
 * Holds one shared set of background colours and moves it towards a target over several frames.
 * SetColour only stores the target and restarts the clock; Update does the blending and copies the
 * result to the material until the blend ends.
 */
#include "ambience/BackgroundColourLerping.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Verdane {

using engine::Color;

void BackgroundColourLerping::Awake() {
    // The first one to wake stays the instance; a later one destroys its own object and leaves
    // instance_ alone.
    if (BackgroundColourLerping* first = instance_.Get(); first && first != this) {
        scene()->Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void BackgroundColourLerping::Start() {
    CurrentColour = BaseColour;
    TargetColour = BaseColour;
    TimeToLerp = 0.0f;
    // Nothing differs yet, but the flag makes the next Update write the base colours to the
    // material.
    bIsLerping = true;
}

void BackgroundColourLerping::SetColour(const GradientColours& a_oNewColour) {
    TargetColour = a_oNewColour;
    TimeToLerp = 0.0f;
    bIsLerping = true;
}

void BackgroundColourLerping::Update() {
    if (!bIsLerping) return;
    TimeToLerp += time().deltaTime;
    // At speed 1 and 0.1 s a frame the fractions are 0.1, 0.2 and 0.3, so after three frames 0.9 *
    // 0.8 * 0.7, about half the distance, is left.
    float s = TimeToLerp * TransitionSpeed;
    // Each frame moves from where the colour is now by a growing fraction, so it closes in fast.
    auto step = [](Color& cur, Color target, float f) { cur = cur + (target - cur) * std::min(f, 1.0f); };
    step(CurrentColour.Gradient1Colour1, TargetColour.Gradient1Colour1, s);
    step(CurrentColour.Gradient1Colour2, TargetColour.Gradient1Colour2, s);
    step(CurrentColour.Gradient2Colour1, TargetColour.Gradient2Colour1, s);
    step(CurrentColour.Gradient2Colour2, TargetColour.Gradient2Colour2, s);
    step(CurrentColour.BelowColour, TargetColour.BelowColour, TimeToLerp);
    WriteMaterial();
    // Past 1 the fraction was capped at 1, so the four gradient colours have reached the target
    // and been written before the blend stops.
    if (s > 1.0f) {
        TimeToLerp = 0.0f;
        bIsLerping = false;
    }
}

void BackgroundColourLerping::WriteMaterial() {
    engine::Renderer* r = BackgroundRenderer.Get();
    if (!r || !r->material()) return;
    engine::Material& m = *r->material();
    m.SetColor("_Gradient1Colour1", CurrentColour.Gradient1Colour1);
    m.SetColor("_Gradient1Colour2", CurrentColour.Gradient1Colour2);
    m.SetColor("_Gradient2Colour1", CurrentColour.Gradient2Colour1);
    m.SetColor("_Gradient2Colour2", CurrentColour.Gradient2Colour2);
    m.SetColor("_BelowColour", CurrentColour.BelowColour);
}

} // namespace Verdane
