// The text forms of the settings file and the save-slot list, apart from any scene so that they
// can be checked on their own (and fuzzed).
#pragma once

#include <string>
#include <vector>

#include "engine/serial/DateFormat.h"
#include "persistence/SaveSlot.h"

namespace Verdane {

/// Every value the settings file holds, with the values of a new settings component.
struct SettingsValues {
    int iExternalFilesVersion = 0;
    int iSaveToLoadOnStart = -1;
    int iLastSaveSlot = -1;
    float fMusicVolume = 0.6f;
    float fSFXVolume = 1.0f;
    bool bInvertCameraControls = false;
    bool bNavigationUI = false;
    bool bFancyGraphics = true;
    bool bDebugUI = false;
    engine::DateTime dtStreakStart;
    engine::DateTime dtLastOpened;
    bool bInfoPopupAppeared = false;
    bool bLockDecos = false;
    std::string sTutorial;
    bool bDevDevice = false;
    bool bUIFadeOut = true;
    bool bNotification = true;
    std::string sOnceOffPopups;
};

namespace SettingsFile {

inline constexpr const char* kDateFormat = "yyyy-MM-dd";
inline constexpr const char* kSlotSeparator = "[B]";

/// The values of a reset: version a_iVersion, both dates a_dtNow.
void Reset(SettingsValues& a_values, int a_iVersion, const engine::DateTime& a_dtNow);
/// Reads the lines over the values. Unreadable or missing lines keep the value held; the streak and
/// the last opening are brought up to a_dtNow. Returns a log line per value that was not read.
std::vector<std::string> Read(const std::vector<std::string>& a_lines, SettingsValues& a_values,
                              const engine::DateTime& a_dtNow, const std::string& a_sFileName);
/// The 18 lines.
std::vector<std::string> Write(const SettingsValues& a_values);

/// The slot lines after the version line, split at the first "[B]"; a line without one is skipped
/// with a log line.
std::vector<std::string> ReadSlots(const std::vector<std::string>& a_lines, std::vector<SaveSlot>& a_slots,
                                   const std::string& a_sFileName);
std::vector<std::string> WriteSlots(int a_iVersion, const std::vector<SaveSlot>& a_slots);

} // namespace SettingsFile

} // namespace Verdane
