// Stands in for the main menu's slot carousel until the menu exists: shows a slot the way the
// carousel does, opening an existing slot or creating the next one with its pot.
#pragma once

#include "persistence/PersistenceSeams.h"

namespace Verdane {

class SaveSlots;

class SaveSlotMenuSeam final : public ISaveSlotMenu {
public:
    explicit SaveSlotMenuSeam(SaveSlots& a_oSlots) : oSlots(a_oSlots) {}

    void GenerateCircles() override {}
    /// The index clamped to the available slots; an existing slot is opened, otherwise a slot is
    /// created with "Pot_2" for an odd index and "Pot_1" for an even one. Either becomes the last used.
    void SwitchSaveSlot(int a_iAdjustIndex) override;

    int iCurrentSaveIndex = 0;

private:
    SaveSlots& oSlots;
};

} // namespace Verdane
