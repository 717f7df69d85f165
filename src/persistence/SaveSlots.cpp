#include "persistence/SaveSlots.h"

#include "core/DebugTools.h"
#include "engine/platform/PlatformServices.h"
#include "persistence/ExternalFiles.h"

namespace Verdane {

engine::IFileSystem& SaveSlots::Files() const { return scene()->Service<engine::PlatformServices>().files(); }

void SaveSlots::WriteSlotFile() {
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
    const std::string path = l_oSaveSlots[static_cast<size_t>(a_iIndex)].GetPersistantFilePath();
    if (!path.empty() && Files().Exists(path)) Files().Delete(path);
    l_oSaveSlots.erase(l_oSaveSlots.begin() + a_iIndex);
    WriteSlotFile();
}

} // namespace Verdane
