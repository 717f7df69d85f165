// One authored UI state: the panel it shows and its settings.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "ui/UIStateSettings.h"
#include "ui/UIStates.h"

namespace Verdane {

class UIScreen;

class UIState {
public:
    std::string sName;
    UIStates oStateName = UIStates::MainMenu;
    engine::Weak<UIScreen> oScreen;
    UIStateSettings oSettings;

    UIStates StateName() const { return oStateName; }
    const UIStateSettings& Settings() const { return oSettings; }
    void Toggle(bool a_bOn, bool a_bInstant);
};

} // namespace Verdane
