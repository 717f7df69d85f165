// Slides a toggle's handle between its off and on places as the toggle changes, along a curve.
#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
}

namespace Verdane {

class SlideToggle : public engine::Component {
public:
    /// Over the slide's progress 0..1; eases by default.
    engine::AnimationCurve handleMovement{{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    engine::Weak<engine::RectTransform> toggleHandle;
    engine::Vector2 onAnchorPosMin, onAnchorPosMax, offAnchorPosMin, offAnchorPosMax;
    float f_ToggleSeconds = 0.5f;

    /// 0 off, 1 on, between while sliding.
    float Progress() const { return fProgress; }

protected:
    void Start() override;
    void Update() override;

private:
    void Place();
    float fProgress = 0.0f;
};

} // namespace Verdane
