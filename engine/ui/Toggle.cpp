/*
 * Flips an on/off state on click and keeps it in step with a group and a mark graphic. Clicks and
 * both public setters end in Set, which updates the state, then the group, then the mark, then the
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = g;
    if (!g) return;
    // Registered first: unless the group allows switching off, the others turn off only if it
    // already lists this toggle as on.
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    // The group's last toggle that is on cannot be turned off unless the group allows it.
    if (!on && isOn_ && g && !g->allowSwitchOff && notify) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    if (isOn_ == on) return;
    // Stored before the group hears of it, so the toggles it turns off find this one on and pass
    // the check above.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this);
    if (Graphic* mark = graphic.Get()) mark->SetCrossFadeAlpha(on ? 1.0f : 0.0f);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* mark = graphic.Get()) mark->SetCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

} // namespace engine
