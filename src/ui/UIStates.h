// The states of the game's interface; values are stored in authored content by number.
#pragma once

namespace Verdane {

enum class UIStates {
    MainMenu = 0,
    Game = 1,
    InGameMenu = 2,
    Store = 3,
    Screenshot = 4,
    Options = 5,
    Credits = 6,
    ContinueGamePots = 7,
    ContinueGameTrees = 8,
    InGameDecoration = 9,
    LoadScreen = 10,
    DeleteSave = 11,
    ConfirmCancel = 12,
    InGameGrow = 13,
    InGamePrune = 14,
    InGameWater = 15,
};

const char* UIStateName(UIStates a_state);
// The state with this name ("InGameMenu"), or false when there is none.
bool UIStateFromName(const char* a_name, UIStates& a_out);

} // namespace Verdane
