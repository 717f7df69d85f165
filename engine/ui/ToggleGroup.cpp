/*
 * Holds weak references to toggles and turns the others off when one goes on. NotifyToggleOn calls
 * Set on the others, which look through ActiveToggles to see whether they may go off, so the new
 * toggle must already be on and registered.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (const auto& w : toggles_)
        if (w.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also drops references whose toggle is gone.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Weak<Toggle>& w) { return !w || w.Get() == t; }),
                   toggles_.end());
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& w : toggles_)
        if (Toggle* t = w.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (Toggle* t : toggles())
        if (t != on && t->isOn()) t->Set(false, true);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, true);
    allowSwitchOff = old;
}

} // namespace engine
