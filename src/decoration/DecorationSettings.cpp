/*
 * Lets two sliders edit one decoration. TurnOn loads the sliders from it and remembers their
 * values, the rotate and scale handlers write slider changes back, and confirm or cancel deselects
 * it and closes the panel. The weak reference oCurrentDecoration ties these together: while it is
 * empty the handlers do nothing, and IsOpen reports false.
 */
#include "decoration/DecorationSettings.h"

#include "core/audio/AudioManager.h"
#include "decoration/Decoration.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "capture/CustomAnalytics.h"
#include "input/UserInput.h"
#include "ui/UIScreen.h"

namespace Verdane {

void DecorationSettings::PlayClick() {
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("MenuClick", true);
}

void DecorationSettings::TurnOn(Decoration* a_oDecoration) {
    if (!a_oDecoration) return;
    CustomAnalytics::SendEvent("EnteredDecorationSettings",
                                                     {{"decoration", a_oDecoration->gameObject()->name()}});
    // Set before the decoration is current, so the sliders' handlers leave it as it is.
    oCurrentDecoration.Reset();
    if (engine::Slider* scale = oDecoScaleSlider.Get()) scale->SetValue(a_oDecoration->GetScaleMultiplier());
    // The slider holds a fraction of a turn: 90 degrees becomes 0.25, and UI_RotateDeco multiplies
    // by 360 to get back.
    if (engine::Slider* turn = oDecoRotSlider.Get()) turn->SetValue(a_oDecoration->transform()->eulerAngles().y / 360.0f);
    // Read back from the slider where there is one, so cancelling restores a value the slider
    // itself reported.
    fOriginalScale = oDecoScaleSlider ? oDecoScaleSlider->value() : a_oDecoration->GetScaleMultiplier();
    fOriginalRot = oDecoRotSlider ? oDecoRotSlider->value() : a_oDecoration->transform()->eulerAngles().y / 360.0f;
    oCurrentDecoration = a_oDecoration;
    if (UIScreen* screen = oThisUIScreen.Get()) screen->ToggleOnOff(true, false);
    PlayClick();
}

void DecorationSettings::TurnOff() {
    oCurrentDecoration.Reset();
    if (UIScreen* screen = oThisUIScreen.Get()) screen->ToggleOnOff(false, false);
}

void DecorationSettings::UI_RotateDeco() {
    Decoration* d = oCurrentDecoration.Get();
    engine::Slider* turn = oDecoRotSlider.Get();
    if (!d || !turn) return;
    const engine::Vector3 e = d->transform()->eulerAngles();
    // Only the turn about y changes; the tilt about x and z is carried over.
    d->SetRotation({e.x, turn->value() * 360.0f, e.z});
}

void DecorationSettings::UI_ScaleDeco() {
    Decoration* d = oCurrentDecoration.Get();
    engine::Slider* scale = oDecoScaleSlider.Get();
    if (d && scale) d->SetScaleMultipler(scale->value());
}

void DecorationSettings::UI_Confirm() {
    PlayClick();
    if (UserInput* input = UserInput::Instance()) input->DeselectObject(false);
    TurnOff();
}

void DecorationSettings::UI_Cancel() {
    PlayClick();
    if (UserInput* input = UserInput::Instance()) input->DeselectObject(true);
    // Their handlers put the turn and size back while the decoration is still current.
    if (engine::Slider* turn = oDecoRotSlider.Get()) turn->SetValue(fOriginalRot);
    if (engine::Slider* scale = oDecoScaleSlider.Get()) scale->SetValue(fOriginalScale);
    // Has to stay last, since it drops the reference the slider handlers need to restore the
    // decoration.
    TurnOff();
}

} // namespace Verdane
