/*
 * Turns a requested slot index into an open tree, loading the slot already there or adding a new
 * one.
 */
#include "persistence/SaveSlotMenuSeam.h"

#include <algorithm>

#include "persistence/SaveSlots.h"

namespace Verdane {

void SaveSlotMenuSeam::SwitchSaveSlot(int a_iAdjustIndex) {
    // The inner max keeps the upper bound from falling below 0.
    iCurrentSaveIndex = std::clamp(a_iAdjustIndex, 0, std::max(0, oSlots.MaxSaveSlots() - 1));
    if (oSlots.IsValidIndex(iCurrentSaveIndex)) {
        oSlots.LoadSlot(iCurrentSaveIndex, true);
        return;
    }
    oSlots.AddNew(SaveSlots::DefaultPotName(iCurrentSaveIndex), true);
}

} // namespace Verdane
