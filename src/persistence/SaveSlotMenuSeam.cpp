#include "persistence/SaveSlotMenuSeam.h"

#include <algorithm>

#include "persistence/SaveSlots.h"

namespace Verdane {

void SaveSlotMenuSeam::SwitchSaveSlot(int a_iAdjustIndex) {
    iCurrentSaveIndex = std::clamp(a_iAdjustIndex, 0, std::max(0, oSlots.MaxSaveSlots() - 1));
    if (oSlots.IsValidIndex(iCurrentSaveIndex)) {
        oSlots.LoadSlot(iCurrentSaveIndex, true);
        return;
    }
    oSlots.AddNew(iCurrentSaveIndex % 2 == 1 ? "Pot_2" : "Pot_1", true);
}

} // namespace Verdane
