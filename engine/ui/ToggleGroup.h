// Keeps at most one of its toggles on; with allowSwitchOff false, the one that is on stays on
// when clicked again.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off (notifying them).
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff();

private:
    std::vector<Weak<Toggle>> toggles_;
};

} // namespace engine
