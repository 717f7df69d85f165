// The game's settings and the save-slot list, each a small text file in the data folder. Memory is
// authoritative after start-up; every setter writes the settings file through at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/shared/Singleton.h"
#include "engine/serial/DateFormat.h"
#include "persistence/SettingsFile.h"

namespace engine {
class IClock;
class IFileSystem;
} // namespace engine

namespace Verdane {

class NotificationManager;
class SaveSlots;

class ExternalFiles : public TarnwickCore::Singleton<ExternalFiles>, public SettingsValues {
public:
    void InitiateFileData();
    void CheckExternalFilesVersion();
    void CheckSaveSlotFileVersion();
    void ClearSettings();
    void ClearAllData() { ClearSettings(); }
    void LoadSettings();
    void SaveSettings();
    void LoadSaveSlots();
    void SaveSaveSlots();

    void SetLastSaveSlot(int a_iSaveSlot);
    void SetLockDecos(bool a_bLockDecos);
    void SetInvertCameraControls(bool a_bInvert);
    void SetVolumes(float a_fMusicVol, float a_fSFXVol);
    void SetInfoPopupAppeared();
    void SetDebugControlsVisible(bool a_bVisible);
    void SetAsDevDevice();
    void ToggleNotifications(bool a_bOn);
    void AddCompletedPopup(const std::string& a_sPopupName);
    bool IsPopupComplete(const std::string& a_sPopupName) const;
    void AddCompletedTutStep(const std::string& a_sStepName);
    void ClearTutorial();
    /// Whole days from the streak start to now.
    int StreakCount() const;

    std::optional<std::vector<std::string>> ReadLinesFromFile(const std::string& a_sPath) const;
    bool WriteLinesToFile(const std::string& a_sPath, const std::vector<std::string>& a_lines);

    /// The 18 lines of the settings file for the values in memory.
    std::vector<std::string> SettingsLines() const;

    SaveSlots* oSaveSlots = nullptr;
    /// Cancels what is pending when the player switches notifications off; found in the scene
    /// when not set.
    engine::Weak<NotificationManager> oNotifications;
    int iCurrentExternalFilesVersion = 7;
    std::string sSettingsFileName = "settings.bns";
    std::string sSettingsFilePath;
    int iCurrentSaveSlotVersion = 0;
    int iSaveSlotVersion = 0;
    std::string sSaveSlotFileName = "saveslots.bns";
    std::string sSaveSlotFilePath;
    std::string sPopupDelimter = "[P]";

protected:
    void Awake() override;

private:
    engine::IFileSystem& Files() const;
    engine::DateTime Now() const;
    bool VersionLineIs(const std::string& a_sPath, int a_iVersion) const;
    void Log(const std::vector<std::string>& a_lines) const;
    void SetAsideDamaged(const std::string& a_sPath, const std::string& a_sWhy, const std::string& a_sOutcome);
    void RebuildSlotList();

    /// The lines of a slot file set aside as damaged, whose slots still lend their pots to the rebuilt list.
    std::vector<std::string> l_sDamagedSlotLines;
    bool bSlotListDamaged = false;
};

} // namespace Verdane
