// Sets its interface group's opacity to the effect value.
#pragma once

#include "core/tweens/AnimEffect.h"
#include "engine/ui/CanvasGroup.h"

namespace TarnwickCore {

class GUIFade : public AnimEffect {
public:
    engine::Weak<engine::CanvasGroup> canvasGroup;
    void OnValueChanged(float a_newValue) override;

protected:
    void Awake() override;
};

} // namespace TarnwickCore
