// Seam: the interface module's state machine, as far as the clock asks it. Remembers requests.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane::Seams {

enum class UIStates {
    MainMenu = 0, Game = 1, InGameMenu = 2, Store = 3, Screenshot = 4, Options = 5, Credits = 6,
    ContinueGamePots = 7, ContinueGameTrees = 8, InGameDecoration = 9, LoadScreen = 10, DeleteSave = 11,
    ConfirmCancel = 12, InGameGrow = 13, InGamePrune = 14, InGameWater = 15
};

class UIStateManager : public engine::Component {
public:
    /// Whether the current state's settings say the game is shown.
    bool IsInGame() const { return bInGame; }
    void SetUIState(UIStates a_oState, bool /*a_bInstant*/) {
        oLastRequested = a_oState;
        ++iRequests;
    }
    void ReturnToGame() { SetUIState(UIStates::InGameGrow, false); }

    bool bInGame = true;
    UIStates oLastRequested = UIStates::InGameGrow;
    int iRequests = 0;
};

} // namespace Verdane::Seams
