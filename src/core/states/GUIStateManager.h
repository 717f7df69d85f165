// Switches between screen states with a back history.
#pragma once

#include <memory>
#include <vector>

#include "core/shared/Singleton.h"

namespace TarnwickCore {

class GUIState;

class GUIStateManager : public Singleton<GUIStateManager> {
public:
    std::vector<std::shared_ptr<GUIState>> allStates;
    std::vector<std::shared_ptr<GUIState>> stateHistory;
    std::shared_ptr<GUIState> currentState; // authored: the state to start in

    void SetState(const std::shared_ptr<GUIState>& a_state);
    void Back();
    void RegisterState(const std::shared_ptr<GUIState>& a_state);

protected:
    void Start() override;
};

} // namespace TarnwickCore
