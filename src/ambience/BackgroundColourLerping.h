// The full-screen background's five gradient colours, blended towards a new set whenever a UI
// state asks for one. The renderer's background material reads the five colour properties.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Verdane {

class BackgroundColourLerping : public engine::Component {
public:
    struct GradientColours {
        engine::Color Gradient1Colour1, Gradient1Colour2, Gradient2Colour1, Gradient2Colour2, BelowColour;
    };

    static BackgroundColourLerping* Instance() { return instance_.Get(); }

    GradientColours BaseColour;
    GradientColours CurrentColour;
    GradientColours TargetColour;
    engine::Weak<engine::Renderer> BackgroundRenderer;
    bool bIsLerping = false;
    float TimeToLerp = 0.0f;
    float TransitionSpeed = 1.0f;

    // Blends from the colours shown now to these, restarting any blend in progress.
    void SetColour(const GradientColours& a_oNewColour);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void WriteMaterial();

    static inline engine::Weak<BackgroundColourLerping> instance_;
};

} // namespace Verdane
