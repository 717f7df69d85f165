// The ordered list of save slots: opens a slot (pot, then tree), creates slots, repoints a slot to
// another tree file and changes a slot's pot. The slot index is the position in the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/shared/IntRef.h"
#include "core/shared/Singleton.h"
#include "persistence/PersistenceInterfaces.h"
#include "persistence/SaveSlot.h"

namespace engine {
class IFileSystem;
}

namespace Verdane {

class LoadScreen;
class PotSelection;

class SaveSlots : public TarnwickCore::Singleton<SaveSlots> {
public:
    /// The pot the main menu gives a new slot: "Pot_2" for an odd index, "Pot_1" for an even one.
    static std::string DefaultPotName(int a_iIndex) { return a_iIndex % 2 == 1 ? "Pot_2" : "Pot_1"; }

    int MaxSaveSlots() const { return iMaxSaveSlots; }
    int AbsoluteMaxSaveSlots() const { return iAbsoluteMaxSaveSlots; }
    bool SaveSlotsMaxed() const { return bSaveSlotsMaxed; }

    /// Makes every slot available, has the main menu build its markers and opens the last used slot
    /// through it (directly when the scene has no main menu).
    void RefreshSaveSlotUI();
    /// The index clamped to the available slots: an existing slot is opened, otherwise a slot is
    /// made with its pot (DefaultPotName); either becomes the last used. Returns the clamped index.
    int ShowSlot(int a_iIndex);
    /// Creates a slot with a fresh tree in the named pot.
    void AddNew(const std::string& a_sPotName, bool a_bSetToLastSlot);
    /// Opens a slot: its pot, then its tree with the growth it missed.
    void LoadSlot(int a_iIndex, bool a_bSetAsLastSave);
    /// The slot whose tree lives at a data-folder path, or -1.
    int IndexOfFile(const std::string& a_sPath) const;

    bool IsValidIndex(int a_iIndex) const { return a_iIndex >= 0 && a_iIndex < static_cast<int>(l_oSaveSlots.size()); }
    void AdjustSaveSlotFile(int a_iIndex, const std::string& a_sNewFileName);
    void ChangePot(int a_iIndex, const std::string& a_sPotName);
    void DeleteSlot(int a_iIndex);

    engine::Weak<PotSelection> oPotSelection;
    engine::Weak<LoadScreen> oLoadScreen;
    int iMaxSaveSlots = 0;
    TarnwickCore::IntRef iAbsoluteMaxSaveSlots{3};
    bool bSaveSlotsMaxed = false;
    std::vector<SaveSlot> l_oSaveSlots;

protected:
    void Start() override { RefreshSaveSlotUI(); }

private:
    engine::IFileSystem& Files() const;
    LoadScreen* Menu();
    void ShowPot(const std::string& a_sPotName);
    void WriteSlotFile();
};

} // namespace Verdane
