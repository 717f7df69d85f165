// Seam: the fading panel of the interface module. Remembers whether it was asked to show.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane::Seams {

class UIScreen : public engine::Component {
public:
    void ToggleOnOff(bool a_bOn, bool a_bInstant = false) {
        bShown = a_bOn;
        bLastInstant = a_bInstant;
    }
    bool bShown = false;
    bool bLastInstant = false;
};

} // namespace Verdane::Seams
