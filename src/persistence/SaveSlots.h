// The ordered list of save slots: opens a slot (pot, then tree), creates slots, repoints a slot to
// another tree file and changes a slot's pot. The slot index is the position in the list.
#pragma once

#include <string>
#include <vector>

#include "core/IntRef.h"
#include "core/Singleton.h"
#include "persistence/SaveSlot.h"

namespace engine {
class IFileSystem;
}

namespace Verdane {

class SaveSlots : public TarnwickCore::Singleton<SaveSlots> {
public:
    int MaxSaveSlots() const { return iMaxSaveSlots; }
    int AbsoluteMaxSaveSlots() const { return iAbsoluteMaxSaveSlots; }
    bool SaveSlotsMaxed() const { return bSaveSlotsMaxed; }

    bool IsValidIndex(int a_iIndex) const { return a_iIndex >= 0 && a_iIndex < static_cast<int>(l_oSaveSlots.size()); }
    void AdjustSaveSlotFile(int a_iIndex, const std::string& a_sNewFileName);
    void ChangePot(int a_iIndex, const std::string& a_sPotName);
    void DeleteSlot(int a_iIndex);

    int iMaxSaveSlots = 0;
    TarnwickCore::IntRef iAbsoluteMaxSaveSlots{3};
    bool bSaveSlotsMaxed = false;
    std::vector<SaveSlot> l_oSaveSlots;

private:
    engine::IFileSystem& Files() const;
    void WriteSlotFile();
};

} // namespace Verdane
