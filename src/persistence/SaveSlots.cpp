/*
 * Keeps the slot list in memory and its saved form in step: each edit changes the vector first and
 * then has ExternalFiles write the list. Opening runs from RefreshSaveSlotUI, through the load
 * screen or straight to ShowSlot, and on to LoadSlot for an existing slot or AddNew for a missing
 * one; both show the pot through ShowPot. ExternalFiles, the load screen, the tree classes and the
 * pot selection may each be absent, and the steps that need them are then skipped.
 */
#include "persistence/SaveSlots.h"

#include <algorithm>

#include "core/logging/DebugTools.h"
#include "decoration/PotSelection.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/TreeManager.h"
#include "ui/LoadScreen.h"
#include "ui/Tutorial.h"

namespace Verdane {

engine::IFileSystem& SaveSlots::Files() const { return scene()->Service<engine::PlatformServices>().files(); }

void SaveSlots::WriteSlotFile() {
    // Without an ExternalFiles instance nothing is written and the change lives in memory alone.
    if (ExternalFiles* files = ExternalFiles::Instance()) files->SaveSaveSlots();
}

void SaveSlots::AdjustSaveSlotFile(int a_iIndex, const std::string& a_sNewFileName) {
    if (!IsValidIndex(a_iIndex)) return;
    l_oSaveSlots[static_cast<size_t>(a_iIndex)].AdjustFileName(Files(), a_sNewFileName);
    WriteSlotFile();
}

void SaveSlots::ChangePot(int a_iIndex, const std::string& a_sPotName) {
    if (!IsValidIndex(a_iIndex)) {
        TarnwickCore::DebugTools::Log(
            "Error, trying to change the pot of a save slot that doesn't exist (index: " + std::to_string(a_iIndex) + ")",
            "Tarnwick", TarnwickCore::LogMessageColour::Orange);
        return;
    }
    l_oSaveSlots[static_cast<size_t>(a_iIndex)].sPotName = a_sPotName;
    WriteSlotFile();
}

void SaveSlots::DeleteSlot(int a_iIndex) {
    if (!IsValidIndex(a_iIndex)) return;
    l_oSaveSlots[static_cast<size_t>(a_iIndex)].DeleteTreeFiles(Files());
    // The files go first, while the slot that names them still exists. Erasing moves the later
    // slots down by one: after deleting index 0 of three, the old slots 1 and 2 are 0 and 1.
    l_oSaveSlots.erase(l_oSaveSlots.begin() + a_iIndex);
    WriteSlotFile();
}

} // namespace Verdane

namespace Verdane {

LoadScreen* SaveSlots::Menu() {
    // Looked up again whenever the held handle is empty; the result stays null in a scene without
    // a load screen.
    if (!oLoadScreen) oLoadScreen = LoadScreen::Find(*scene());
    return oLoadScreen.Get();
}

void SaveSlots::RefreshSaveSlotUI() {
    // Set before a slot is opened, because ShowSlot clamps against it.
    iMaxSaveSlots = AbsoluteMaxSaveSlots();
    bSaveSlotsMaxed = true;
    const ExternalFiles* settings = ExternalFiles::Instance();
    const int last = settings ? settings->iLastSaveSlot : -1;
    LoadScreen* menu = Menu();
    if (!menu) {
        ShowSlot(last);
        return;
    }
    menu->GenerateCircles();
    menu->SwitchSaveSlot(last);
}

int SaveSlots::ShowSlot(int a_iIndex) {
    // The inner max keeps the upper bound from dropping below 0, for which std::clamp is
    // undefined. With 3 slots allowed the range is 0 to 2, so the -1 of no last slot becomes 0.
    const int index = std::clamp(a_iIndex, 0, std::max(0, MaxSaveSlots() - 1));
    if (IsValidIndex(index)) LoadSlot(index, true);
    else AddNew(DefaultPotName(index), true);
    return index;
}

void SaveSlots::ShowPot(const std::string& a_sPotName) {
    if (!oPotSelection) oPotSelection = scene()->FindObjectOfType<PotSelection>(true);
    const engine::Template* pot = scene()->resources().LoadTemplate(PotSelection::sPotFolder + a_sPotName);
    // A missing pot should not also cost the player the tree: it is logged, the pot loader shows its
    // fallback pot and the tree still opens.
    if (!pot) TarnwickCore::DebugTools::Log("No pot template named " + a_sPotName, "SaveSlots");
    if (PotSelection* pots = oPotSelection.Get()) pots->LoadPot(pot, false, false);
}

void SaveSlots::LoadSlot(int a_iIndex, bool a_bSetAsLastSave) {
    if (!IsValidIndex(a_iIndex)) {
        TarnwickCore::DebugTools::Log("No save slot " + std::to_string(a_iIndex) + " to open", "SaveSlots");
        return;
    }
    if (a_bSetAsLastSave)
        if (ExternalFiles* settings = ExternalFiles::Instance()) settings->SetLastSaveSlot(a_iIndex);
    const SaveSlot& slot = l_oSaveSlots[static_cast<size_t>(a_iIndex)];
    ShowPot(slot.sPotName);
    if (SaveLoadTree* saver = SaveLoadTree::Instance()) saver->Load(slot.GetPersistantFilePath());
    Tutorial::Request("PlaceDecorations");
}

void SaveSlots::AddNew(const std::string& a_sPotName, bool a_bSetToLastSlot) {
    SaveLoadTree* saver = SaveLoadTree::Instance();
    if (saver) saver->DestroyCurrentTree(true);
    TreeManager* tree = TreeManager::Instance();
    std::string path = tree ? tree->SpawnInitialTree(true) : std::string();
    // The path is empty when there is no TreeManager or it gave none; SaveNew then supplies the
    // file the slot records.
    if (path.empty() && saver) path = saver->SaveNew();
    l_oSaveSlots.emplace_back(a_sPotName, path);
    ShowPot(a_sPotName);
    WriteSlotFile();
    if (a_bSetToLastSlot)
        if (ExternalFiles* settings = ExternalFiles::Instance())
            settings->SetLastSaveSlot(static_cast<int>(l_oSaveSlots.size()) - 1);
}

// Compares the paths exactly and in list order, so the first slot wins when two name the same
// file.
int SaveSlots::IndexOfFile(const std::string& a_sPath) const {
    for (size_t i = 0; i < l_oSaveSlots.size(); ++i)
        if (l_oSaveSlots[i].GetPersistantFilePath() == a_sPath) return static_cast<int>(i);
    return -1;
}

} // namespace Verdane
