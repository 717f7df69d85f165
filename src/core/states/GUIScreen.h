// A panel that fades its whole group in and out and takes input only while shown: input goes on
// at the start of a fade in and off only at the end of a fade out.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace TarnwickCore {

class GUIScreen : public engine::Component {
public:
    engine::Weak<engine::CanvasGroup> thisGroup;
    bool turnOffAtStart = false;
    float fadeInSeconds = 0.25f;
    float fadeOutSeconds = 0.25f;
    float fadeSpeed = 0.0f;

    void ToggleOnOff(bool a_bOn, bool a_bInstant);
    // Faded: there is no authoring tool at run time.
    void TurnOn() { ToggleOnOff(true, false); }
    void TurnOff() { ToggleOnOff(false, false); }
    bool IsInteractable() const;
    // Shows this screen and its ancestors and hides every other screen but its descendants.
    void Isolate();

protected:
    void Awake() override;

private:
    engine::Routine Fade();
    engine::CanvasGroup* Group();
    void SetInput(bool a_on);
};

} // namespace TarnwickCore
