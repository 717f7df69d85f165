/*
 * Converts interface states to names and back through one table indexed by the enum's value.
 */
#include "ui/UIStates.h"

#include <cstring>

namespace Verdane {

namespace {
// The order must follow UIStates, and both loops' limit of 16 must follow the table's length:
// Store is 3, so kNames[3] is its name.
const char* const kNames[] = {"MainMenu", "Game", "InGameMenu", "Store", "Screenshot", "Options",
                              "Credits", "ContinueGamePots", "ContinueGameTrees", "InGameDecoration", "LoadScreen",
                              "DeleteSave", "ConfirmCancel", "InGameGrow", "InGamePrune", "InGameWater"};
}

const char* UIStateName(UIStates a_state) {
    int i = static_cast<int>(a_state);
    return i >= 0 && i < 16 ? kNames[i] : "";
}

// The match is exact and case-sensitive; without one a_out keeps its value.
bool UIStateFromName(const char* a_name, UIStates& a_out) {
    for (int i = 0; i < 16; ++i)
        if (std::strcmp(kNames[i], a_name) == 0) return a_out = static_cast<UIStates>(i), true;
    return false;
}

} // namespace Verdane
