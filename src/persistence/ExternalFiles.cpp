/*
 * Keeps the player's settings and the list of save slots in memory and mirrors them in two text
 * files that begin with a version. Awake checks both versions, loads the settings and then the
 * slots; the setters change a field and write the whole settings file at once. A damaged file is
 * set aside and replaced, and a damaged slot list is rebuilt from the tree documents.
 * bSlotListDamaged and l_sDamagedSlotLines carry that finding from the check, which already
 * rewrites the file, to the rebuild.
 */
#include "persistence/ExternalFiles.h"

#include "capture/NotificationManager.h"

#include "core/audio/AudioSettings.h"
#include "core/logging/DebugTools.h"
#include "core/files/ExternalFiles.h"
#include "core/shared/SceneObjectDirectory.h"
#include "engine/platform/PlatformServices.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/SaveSlots.h"
#include "persistence/SlotListRecovery.h"

namespace Verdane {
namespace {

// Handed to AudioSettings as a plain function, so it finds the object through Instance at each
// call. Without an instance it returns false and leaves both arguments untouched.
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
    // A second copy of the component stops here, before it can touch the files or replace the
    // volume lookup.
    if (!IsInstance()) return;
    AudioSettings::SetVolumeLookup(&StoredVolumes);
    InitiateFileData();
}

engine::IFileSystem& ExternalFiles::Files() const { return scene()->Service<engine::PlatformServices>().files(); }

engine::DateTime ExternalFiles::Now() const { return scene()->Service<engine::PlatformServices>().clock().Now(); }

// The order matters: the paths come first, then the checks that may replace a file, then the
// loading. The settings have to be loaded before the slots, because a rebuilt slot list ends by
// saving the settings and would otherwise write fields not yet read.
void ExternalFiles::InitiateFileData() {
    oSaveSlots = TarnwickCore::SceneObjectDirectory::GetSceneComponent<SaveSlots>(*scene(), "Saves");
    // Paths are relative to the data folder, where the file system is rooted.
    sSettingsFilePath = sSettingsFileName;
    sSaveSlotFilePath = sSaveSlotFileName;
    CheckExternalFilesVersion();
    CheckSaveSlotFileVersion();
    // The checks have already written a file that was absent, so this is for one that still is not
    // there. The loaders return early on an empty file.
    if (!Files().Exists(sSettingsFilePath)) WriteLinesToFile(sSettingsFilePath, {});
    if (!Files().Exists(sSaveSlotFilePath)) WriteLinesToFile(sSaveSlotFilePath, {});
    LoadSettings();
    LoadSaveSlots();
}

// A file that is missing, unreadable, empty or without a number in its first line counts as a
// mismatch; the callers sort out which of these it was.
bool ExternalFiles::VersionLineIs(const std::string& a_sPath, int a_iVersion) const {
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(a_sPath);
    if (!lines || lines->empty()) return false;
    const std::optional<int32_t> version = engine::ParseInt(lines->front());
    return version && *version == a_iVersion;
}

// A damaged file is kept beside the new one, as a damaged tree is, so that nothing the player had is
// lost without a trace.
void ExternalFiles::SetAsideDamaged(const std::string& a_sPath, const std::string& a_sWhy, const std::string& a_sOutcome) {
    // The qualified name is needed: within this namespace ExternalFiles alone means this class,
    // not the one in TarnwickCore. An empty result means the file could not be kept, which the log
    // entry then says.
    const std::optional<std::string> aside = TarnwickCore::ExternalFiles::SetAside(Files(), a_sPath);
    TarnwickCore::DebugTools::Log(a_sPath + " is damaged (" + a_sWhy + "); " +
                                      (aside ? "kept as " + Files().FullPath(*aside) : std::string("it could not be set aside")) +
                                      "; " + a_sOutcome,
                                  "ExternalFiles");
}

// Every mismatch ends in ClearSettings, and the branches decide what is kept and logged. An absent
// or empty file, as at a first start, is reset without a message.
void ExternalFiles::CheckExternalFilesVersion() {
    if (VersionLineIs(sSettingsFilePath, iCurrentExternalFilesVersion)) return;
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(sSettingsFilePath);
    const char* reset = "the settings start from their defaults";
    if (!lines && Files().Exists(sSettingsFilePath)) {
        SetAsideDamaged(sSettingsFilePath, "it cannot be read", reset);
    } else if (lines && !lines->empty()) {
        // Another version is a file of its own kind and is reset as such; anything else is garbage.
        if (const std::optional<int32_t> version = engine::ParseInt(lines->front()))
            TarnwickCore::DebugTools::Log(sSettingsFileName + " is of version " + std::to_string(*version) + "; " + reset,
                                          "ExternalFiles");
        else
            SetAsideDamaged(sSettingsFilePath, "its first line is no version: \"" + lines->front() + "\"", reset);
    }
    ClearSettings();
}

void ExternalFiles::CheckSaveSlotFileVersion() {
    if (VersionLineIs(sSaveSlotFilePath, iCurrentSaveSlotVersion)) return;
    // The slots of a list that does not pass would be forgotten and their trees unreachable: the list
    // is kept aside and rebuilt from the trees in Saves/ once the settings are read.
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(sSaveSlotFilePath);
    const char* rebuilt = "the list is rebuilt from the tree documents in Saves";
    if (!lines && Files().Exists(sSaveSlotFilePath)) {
        SetAsideDamaged(sSaveSlotFilePath, "it cannot be read", rebuilt);
        // No lines could be read, so the rebuild has nothing to salvage and works from the tree
        // documents alone.
        bSlotListDamaged = true;
    } else if (lines && !lines->empty()) {
        SetAsideDamaged(sSaveSlotFilePath, SlotListRecovery::Damage(Files(), *lines, iCurrentSaveSlotVersion).value_or(""),
                        rebuilt);
        // The old lines are kept in memory because SaveSaveSlots below writes a new list to the
        // same path before the rebuild runs.
        l_sDamagedSlotLines = *lines;
        bSlotListDamaged = true;
    }
    SaveSaveSlots();
}

void ExternalFiles::ClearSettings() {
    // Resets the fields in memory; SaveSettings then brings the file into line with them.
    SettingsFile::Reset(*this, iCurrentExternalFilesVersion, Now());
    SaveSettings();
}

void ExternalFiles::Log(const std::vector<std::string>& a_lines) const {
    for (const std::string& line : a_lines) TarnwickCore::DebugTools::Log(line);
}

void ExternalFiles::LoadSettings() {
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(sSettingsFilePath);
    if (!lines || lines->empty()) return;
    // Read fills the fields of this object and returns one entry for each value it could not take.
    // One such entry is enough to have the file set aside, while the values that were read stay in
    // force.
    const std::vector<std::string> unread = SettingsFile::Read(*lines, *this, Now(), sSettingsFileName);
    Log(unread);
    if (!unread.empty())
        SetAsideDamaged(sSettingsFilePath, std::to_string(unread.size()) + " values unreadable or missing",
                        "those values start from their defaults");
    // Written back after every load, so the file again holds a full set of values, also after
    // damage.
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
    // Passing the version check does not clear the rest of the list, so its content is examined
    // here. If the check already found damage, the file on disk is the new one it wrote, and
    // examining that would say nothing about the old.
    if (!bSlotListDamaged) {
        if (const std::optional<std::string> damage = SlotListRecovery::Damage(Files(), *lines, iCurrentSaveSlotVersion)) {
            SetAsideDamaged(sSaveSlotFilePath, *damage, "the list is rebuilt from the tree documents in Saves");
            l_sDamagedSlotLines = *lines;
            bSlotListDamaged = true;
        }
    }
    // A damaged list is not read into the live slots; RebuildSlotList salvages what it can from
    // the kept lines instead.
    if (!bSlotListDamaged) Log(SettingsFile::ReadSlots(*lines, oSaveSlots->l_oSaveSlots, sSaveSlotFileName));
    // A list without slots beside trees in Saves/ lost them (older builds reset a damaged list so).
    if (bSlotListDamaged || (oSaveSlots->l_oSaveSlots.empty() && SlotListRecovery::AnyTrees(Files()))) RebuildSlotList();
}

void ExternalFiles::RebuildSlotList() {
    // What is still legible in the old lines goes into a separate list that Rebuild receives
    // beside the files. oSaveSlots must be set, which LoadSaveSlots checks before it comes here.
    std::vector<SaveSlot> salvaged;
    SettingsFile::ReadSlots(l_sDamagedSlotLines, salvaged, sSaveSlotFileName);
    oSaveSlots->l_oSaveSlots = SlotListRecovery::Rebuild(Files(), salvaged);
    l_sDamagedSlotLines.clear();
    // Cleared so that a later load reads the list written next and does not rebuild it again.
    bSlotListDamaged = false;
    SaveSaveSlots();
    TarnwickCore::DebugTools::Log("The save-slot list is rebuilt with the " + std::to_string(oSaveSlots->l_oSaveSlots.size()) +
                                      " tree documents found in Saves, newest first",
                                  "ExternalFiles");
    // The list is newest first, so index 0 selects the newest tree. An empty list has no such
    // slot, and the setting is then left as it is.
    if (!oSaveSlots->l_oSaveSlots.empty()) SetLastSaveSlot(0);
}

void ExternalFiles::SaveSaveSlots() {
    // Stands in when there is no SaveSlots object; the file then gets its version and no slots.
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
    if (!a_bOn) {
        // The manager is looked up at the first switching off and remembered. Switching on just
        // stores the flag and schedules nothing here.
        if (!oNotifications) oNotifications = scene()->FindObjectOfType<NotificationManager>(true);
        if (NotificationManager* n = oNotifications.Get()) n->CancelNotifications();
    }
    SaveSettings();
}

void ExternalFiles::AddCompletedPopup(const std::string& a_sPopupName) {
    // The delimiter is stored after each name and searched for with it, so "Tip1" is not found in
    // a stored "Tip10". Adding a name twice leaves the text unchanged.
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

// Counts full spans of 86400 seconds since the start, not changes of date: 100000 seconds give 1,
// and anything under a day gives 0.
int ExternalFiles::StreakCount() const { return static_cast<int>(engine::SecondsBetween(dtStreakStart, Now()) / 86400); }

std::optional<std::vector<std::string>> ExternalFiles::ReadLinesFromFile(const std::string& a_sPath) const {
    return Files().ReadLines(a_sPath);
}

bool ExternalFiles::WriteLinesToFile(const std::string& a_sPath, const std::vector<std::string>& a_lines) {
    // A failed write is logged and the fields keep their new values. As SaveSettings writes the
    // whole set, the next successful save includes them.
    if (Files().WriteLines(a_sPath, a_lines)) return true;
    TarnwickCore::DebugTools::Log("Could not write " + Files().FullPath(a_sPath));
    return false;
}

} // namespace Verdane
