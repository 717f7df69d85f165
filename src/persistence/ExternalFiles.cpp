#include "persistence/ExternalFiles.h"

#include "core/AudioSettings.h"
#include "core/DebugTools.h"
#include "core/SceneObjectDirectory.h"
#include "engine/platform/PlatformServices.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/SaveSlots.h"

namespace Verdane {
namespace {

bool StoredVolumes(float& a_fMusicVolume, float& a_fSFXVolume) {
    const ExternalFiles* files = ExternalFiles::Instance();
    if (!files) return false;
    a_fMusicVolume = files->fMusicVolume;
    a_fSFXVolume = files->fSFXVolume;
    return true;
}

} // namespace

void ExternalFiles::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    AudioSettings::SetVolumeLookup(&StoredVolumes);
    InitiateFileData();
}

engine::IFileSystem& ExternalFiles::Files() const { return scene()->Service<engine::PlatformServices>().files(); }

engine::DateTime ExternalFiles::Now() const { return scene()->Service<engine::PlatformServices>().clock().Now(); }

void ExternalFiles::InitiateFileData() {
    oSaveSlots = TarnwickCore::SceneObjectDirectory::GetSceneComponent<SaveSlots>(*scene(), "Saves");
    // Paths are relative to the data folder, where the file system is rooted.
    sSettingsFilePath = sSettingsFileName;
    sSaveSlotFilePath = sSaveSlotFileName;
    CheckExternalFilesVersion();
    CheckSaveSlotFileVersion();
    if (!Files().Exists(sSettingsFilePath)) WriteLinesToFile(sSettingsFilePath, {});
    if (!Files().Exists(sSaveSlotFilePath)) WriteLinesToFile(sSaveSlotFilePath, {});
    LoadSettings();
    LoadSaveSlots();
}

bool ExternalFiles::VersionLineIs(const std::string& a_sPath, int a_iVersion) const {
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(a_sPath);
    if (!lines || lines->empty()) return false;
    const std::optional<int32_t> version = engine::ParseInt(lines->front());
    return version && *version == a_iVersion;
}

void ExternalFiles::CheckExternalFilesVersion() {
    if (VersionLineIs(sSettingsFilePath, iCurrentExternalFilesVersion)) return;
    ClearSettings();
}

void ExternalFiles::CheckSaveSlotFileVersion() {
    if (VersionLineIs(sSaveSlotFilePath, iCurrentSaveSlotVersion)) return;
    SaveSaveSlots();
}

void ExternalFiles::ClearSettings() {
    SettingsFile::Reset(*this, iCurrentExternalFilesVersion, Now());
    SaveSettings();
}

void ExternalFiles::Log(const std::vector<std::string>& a_lines) const {
    for (const std::string& line : a_lines) TarnwickCore::DebugTools::Log(line);
}

void ExternalFiles::LoadSettings() {
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(sSettingsFilePath);
    if (!lines || lines->empty()) return;
    Log(SettingsFile::Read(*lines, *this, Now(), sSettingsFileName));
    SaveSettings();
}

std::vector<std::string> ExternalFiles::SettingsLines() const { return SettingsFile::Write(*this); }

void ExternalFiles::SaveSettings() { WriteLinesToFile(sSettingsFilePath, SettingsLines()); }

void ExternalFiles::LoadSaveSlots() {
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(sSaveSlotFilePath);
    if (!lines || lines->empty()) return;
    if (const std::optional<int32_t> version = engine::ParseInt(lines->front())) iCurrentSaveSlotVersion = *version;
    if (!oSaveSlots) {
        TarnwickCore::DebugTools::Log("No save slot list on the object \"Saves\"; the slots of " + sSaveSlotFileName +
                                      " are not loaded");
        return;
    }
    Log(SettingsFile::ReadSlots(*lines, oSaveSlots->l_oSaveSlots, sSaveSlotFileName));
}

void ExternalFiles::SaveSaveSlots() {
    static const std::vector<SaveSlot> none;
    WriteLinesToFile(sSaveSlotFilePath, SettingsFile::WriteSlots(iCurrentSaveSlotVersion, oSaveSlots ? oSaveSlots->l_oSaveSlots : none));
}

void ExternalFiles::SetLastSaveSlot(int a_iSaveSlot) {
    iLastSaveSlot = a_iSaveSlot;
    SaveSettings();
}

void ExternalFiles::SetLockDecos(bool a_bLockDecos) {
    bLockDecos = a_bLockDecos;
    SaveSettings();
}

void ExternalFiles::SetInvertCameraControls(bool a_bInvert) {
    bInvertCameraControls = a_bInvert;
    SaveSettings();
}

void ExternalFiles::SetVolumes(float a_fMusicVol, float a_fSFXVol) {
    fMusicVolume = a_fMusicVol;
    fSFXVolume = a_fSFXVol;
    SaveSettings();
}

void ExternalFiles::SetInfoPopupAppeared() {
    bInfoPopupAppeared = true;
    SaveSettings();
}

void ExternalFiles::SetDebugControlsVisible(bool a_bVisible) {
    bDebugUI = a_bVisible;
    SaveSettings();
}

void ExternalFiles::SetAsDevDevice() {
    bDevDevice = true;
    SaveSettings();
}

void ExternalFiles::ToggleNotifications(bool a_bOn) {
    bNotification = a_bOn;
    if (!a_bOn && fnCancelAllNotifications) fnCancelAllNotifications();
    SaveSettings();
}

void ExternalFiles::AddCompletedPopup(const std::string& a_sPopupName) {
    if (!IsPopupComplete(a_sPopupName)) sOnceOffPopups += a_sPopupName + sPopupDelimter;
    SaveSettings();
}

bool ExternalFiles::IsPopupComplete(const std::string& a_sPopupName) const {
    return sOnceOffPopups.find(a_sPopupName + sPopupDelimter) != std::string::npos;
}

void ExternalFiles::AddCompletedTutStep(const std::string& a_sStepName) {
    if (sTutorial.find(a_sStepName) == std::string::npos) sTutorial += a_sStepName;
    SaveSettings();
}

void ExternalFiles::ClearTutorial() {
    sTutorial.clear();
    SaveSettings();
}

int ExternalFiles::StreakCount() const { return static_cast<int>(engine::SecondsBetween(dtStreakStart, Now()) / 86400); }

std::optional<std::vector<std::string>> ExternalFiles::ReadLinesFromFile(const std::string& a_sPath) const {
    return Files().ReadLines(a_sPath);
}

bool ExternalFiles::WriteLinesToFile(const std::string& a_sPath, const std::vector<std::string>& a_lines) {
    if (Files().WriteLines(a_sPath, a_lines)) return true;
    TarnwickCore::DebugTools::Log("Could not write " + Files().FullPath(a_sPath));
    return false;
}

} // namespace Verdane
