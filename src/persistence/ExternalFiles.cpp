#include "persistence/ExternalFiles.h"

#include "core/AudioSettings.h"
#include "core/DebugTools.h"
#include "core/SceneObjectDirectory.h"
#include "engine/platform/PlatformServices.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/SaveSlots.h"

namespace Verdane {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Lines 1 to 13 are the older layout every settings file has; 14 to 18 came later.
constexpr size_t kRequiredSettingsLines = 13;

struct SettingsField {
    size_t line; // 1-based
    const char* name;
    std::function<bool(const std::string&)> read;
};

std::function<bool(const std::string&)> IntInto(int& a_target) {
    return [&a_target](const std::string& a_text) {
        const std::optional<int32_t> value = engine::ParseInt(a_text);
        if (value) a_target = *value;
        return value.has_value();
    };
}

std::function<bool(const std::string&)> FloatInto(float& a_target) {
    return [&a_target](const std::string& a_text) {
        const std::optional<float> value = engine::ParseFloat(a_text);
        if (value) a_target = *value;
        return value.has_value();
    };
}

std::function<bool(const std::string&)> BoolInto(bool& a_target) {
    return [&a_target](const std::string& a_text) {
        const std::optional<bool> value = engine::ParseBool(a_text);
        if (value) a_target = *value;
        return value.has_value();
    };
}

std::function<bool(const std::string&)> TextInto(std::string& a_target) {
    return [&a_target](const std::string& a_text) {
        a_target = a_text;
        return true;
    };
}

// A line break inside a text field would shift every later line of the file.
std::string OneLine(std::string a_sText) {
    std::erase_if(a_sText, [](char c) { return c == '\n' || c == '\r'; });
    return a_sText;
}

engine::DateTime DateOnly(engine::DateTime a_dt) {
    a_dt.hour = a_dt.minute = a_dt.second = 0;
    return a_dt;
}

int64_t WholeDaysBetween(const engine::DateTime& a_from, const engine::DateTime& a_to) {
    return engine::SecondsBetween(a_from, a_to) / kSecondsPerDay;
}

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
    iExternalFilesVersion = iCurrentExternalFilesVersion;
    iSaveToLoadOnStart = -1;
    iLastSaveSlot = -1;
    fMusicVolume = 0.6f;
    fSFXVolume = 1.0f;
    bInvertCameraControls = false;
    bNavigationUI = false;
    bFancyGraphics = true;
    bDebugUI = false;
    dtStreakStart = Now();
    dtLastOpened = Now();
    bInfoPopupAppeared = false;
    bLockDecos = false;
    sTutorial.clear();
    bDevDevice = false;
    bUIFadeOut = true;
    bNotification = true;
    sOnceOffPopups.clear();
    SaveSettings();
}

void ExternalFiles::LoadSettings() {
    const std::optional<std::vector<std::string>> lines = ReadLinesFromFile(sSettingsFilePath);
    if (!lines || lines->empty()) return;
    ReadSettingsLines(*lines);
    SaveSettings();
}

void ExternalFiles::ReadSettingsLines(const std::vector<std::string>& a_lines) {
    const SettingsField fields[] = {
        {1, "iExternalFilesVersion", IntInto(iExternalFilesVersion)},
        {2, "iSaveToLoadOnStart", IntInto(iSaveToLoadOnStart)},
        {3, "iLastSaveSlot", IntInto(iLastSaveSlot)},
        {4, "fMusicVolume", FloatInto(fMusicVolume)},
        {5, "fSFXVolume", FloatInto(fSFXVolume)},
        {6, "bInvertCameraControls", BoolInto(bInvertCameraControls)},
        {7, "bNavigationUI", BoolInto(bNavigationUI)},
        {8, "bFancyGraphics", BoolInto(bFancyGraphics)},
        {9, "bDebugUI", BoolInto(bDebugUI)},
        {12, "bInfoPopupAppeared", BoolInto(bInfoPopupAppeared)},
        {13, "bLockDecos", BoolInto(bLockDecos)},
        {14, "sTutorial", TextInto(sTutorial)},
        {15, "bDevDevice", BoolInto(bDevDevice)},
        {16, "bUIFadeOut", BoolInto(bUIFadeOut)},
        {17, "bNotification", BoolInto(bNotification)},
        {18, "sOnceOffPopups", TextInto(sOnceOffPopups)},
    };
    for (const SettingsField& field : fields) {
        if (field.line > a_lines.size()) {
            // The newer lines are simply absent from older files; the older ones must be there.
            if (field.line <= kRequiredSettingsLines)
                TarnwickCore::DebugTools::Log(sSettingsFileName + " has no line " + std::to_string(field.line) + " (" +
                                              field.name + "); keeping the current value");
            continue;
        }
        const std::string& text = a_lines[field.line - 1];
        if (!field.read(text))
            TarnwickCore::DebugTools::Log(sSettingsFileName + " line " + std::to_string(field.line) + " (" + field.name +
                                          ") is unreadable: \"" + text + "\"; keeping the current value");
    }
    ReadStreak(a_lines);
}

void ExternalFiles::ReadStreak(const std::vector<std::string>& a_lines) {
    const engine::DateTime now = Now();
    const std::optional<engine::DateTime> streakStart =
        a_lines.size() >= 10 ? engine::ParseDate(a_lines[9], kSettingsDateFormat) : std::nullopt;
    dtStreakStart = streakStart ? *streakStart : now;
    const std::optional<engine::DateTime> lastOpened =
        a_lines.size() >= 11 ? engine::ParseDate(a_lines[10], kSettingsDateFormat) : std::nullopt;
    // A day missed between two openings breaks the run of days.
    if (lastOpened && WholeDaysBetween(DateOnly(*lastOpened), now) > 1) dtStreakStart = now;
    dtLastOpened = now;
}

std::vector<std::string> ExternalFiles::SettingsLines() const {
    return {
        engine::FormatInt(iExternalFilesVersion),
        engine::FormatInt(iSaveToLoadOnStart),
        engine::FormatInt(iLastSaveSlot),
        engine::FormatFloat(fMusicVolume),
        engine::FormatFloat(fSFXVolume),
        engine::FormatBool(bInvertCameraControls),
        engine::FormatBool(bNavigationUI),
        engine::FormatBool(bFancyGraphics),
        engine::FormatBool(bDebugUI),
        engine::FormatDate(dtStreakStart, kSettingsDateFormat),
        engine::FormatDate(dtLastOpened, kSettingsDateFormat),
        engine::FormatBool(bInfoPopupAppeared),
        engine::FormatBool(bLockDecos),
        OneLine(sTutorial),
        engine::FormatBool(bDevDevice),
        engine::FormatBool(bUIFadeOut),
        engine::FormatBool(bNotification),
        OneLine(sOnceOffPopups),
    };
}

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
    for (size_t i = 1; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        const size_t separator = line.find(kSlotSeparator);
        if (separator == std::string::npos) {
            TarnwickCore::DebugTools::Log(sSaveSlotFileName + " line " + std::to_string(i + 1) + " has no \"" +
                                          kSlotSeparator + "\" and is skipped: \"" + line + "\"");
            continue;
        }
        oSaveSlots->l_oSaveSlots.emplace_back(line.substr(0, separator),
                                              line.substr(separator + std::string_view(kSlotSeparator).size()));
    }
}

void ExternalFiles::SaveSaveSlots() {
    std::vector<std::string> lines{engine::FormatInt(iCurrentSaveSlotVersion)};
    if (oSaveSlots)
        for (const SaveSlot& slot : oSaveSlots->l_oSaveSlots)
            lines.push_back(OneLine(slot.sPotName) + kSlotSeparator + OneLine(slot.sTreeFileName));
    WriteLinesToFile(sSaveSlotFilePath, lines);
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

int ExternalFiles::StreakCount() const { return static_cast<int>(WholeDaysBetween(dtStreakStart, Now())); }

std::optional<std::vector<std::string>> ExternalFiles::ReadLinesFromFile(const std::string& a_sPath) const {
    return Files().ReadLines(a_sPath);
}

bool ExternalFiles::WriteLinesToFile(const std::string& a_sPath, const std::vector<std::string>& a_lines) {
    if (Files().WriteLines(a_sPath, a_lines)) return true;
    TarnwickCore::DebugTools::Log("Could not write " + Files().FullPath(a_sPath));
    return false;
}

} // namespace Verdane
