// The panel that turns and resizes the decoration the player holds: a turn slider (a full turn
// over its range), a size slider (the decoration's multiplier), confirm and cancel.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Slider;
}

namespace Verdane {

class Decoration;
class SaveSlots;
class UIScreen;

class DecorationSettings : public engine::Component {
public:
    void TurnOn(Decoration* a_oDecoration);
    void TurnOff();
    void UI_RotateDeco();
    void UI_ScaleDeco();
    /// Lets the decoration go with its changes.
    void UI_Confirm();
    /// Lets it go back where it was picked up, with the turn and size it had.
    void UI_Cancel();

    bool IsOpen() const { return static_cast<bool>(oCurrentDecoration); }

    engine::Weak<UIScreen> oThisUIScreen;
    engine::Weak<SaveSlots> oSaveSlots;
    engine::Weak<engine::Slider> oDecoScaleSlider;
    engine::Weak<engine::Slider> oDecoRotSlider;
    engine::Weak<Decoration> oCurrentDecoration;
    float fOriginalRot = 0.0f;
    float fOriginalScale = 0.5f;

private:
    void PlayClick();
};

} // namespace Verdane
