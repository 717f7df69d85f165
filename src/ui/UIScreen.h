// A panel of the game's interface that fades in and out. It takes input from the moment it
// starts fading in until the moment it is fully transparent.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Verdane {

class UIScreen : public engine::Component {
public:
    engine::Weak<engine::CanvasGroup> oThisGroup;
    bool bRepositionAtStart = true;
    bool bTurnOffAtStart = false;
    float fFadeInSeconds = 0.25f;
    float fFadeOutSeconds = 0.25f;
    float fFadeSpeed = 0.0f;
    engine::Vector3 vDefaultPosition;

    void ToggleOnOff(bool a_bOn, bool a_bInstant);
    void TurnOn() { Group(), ToggleOnOff(true, false); }
    void TurnOff() { Group(), ToggleOnOff(false, false); }
    void SetDefaultPosition();
    bool IsInteractable() const;
    // One frame of the fade with this frame time; Update calls it.
    void Fade(float a_fDeltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::CanvasGroup* Group();
    void SetInput(bool a_bOn);
};

} // namespace Verdane
