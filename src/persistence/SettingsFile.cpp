/*
 * Turns settings and slot lists into lines of text and back, touching neither files nor the scene.
 * Read walks a table that ties a 1-based line number to a reader writing straight into one member
 * of the values, then leaves the two date lines to ReadStreak. Write gives the same values in the
 * same order, so the position of a line is its only key. Problems with a table or slot line come
 * back as log lines instead of stopping the read.
 */
#include "persistence/SettingsFile.h"

#include <functional>
#include <optional>

#include "engine/serial/NetNumberFormat.h"

namespace Verdane::SettingsFile {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Lines 1 to 13 are the older layout every settings file has; 14 to 18 came later.
constexpr size_t kRequiredLines = 13;

using Reader = std::function<bool(const std::string&)>;

struct Field {
    size_t line; // 1-based
    const char* name;
    Reader read;
};

// The returned reader holds a reference to the target, so it must not outlive it. The target is
// assigned after a successful parse only, which is how an unreadable line keeps the value held;
// FloatInto and BoolInto work the same way.
Reader IntInto(int& a_target) {
    return [&a_target](const std::string& a_text) {
        const std::optional<int32_t> value = engine::ParseInt(a_text);
        if (value) a_target = *value;
        return value.has_value();
    };
}

Reader FloatInto(float& a_target) {
    return [&a_target](const std::string& a_text) {
        const std::optional<float> value = engine::ParseFloat(a_text);
        if (value) a_target = *value;
        return value.has_value();
    };
}

Reader BoolInto(bool& a_target) {
    return [&a_target](const std::string& a_text) {
        const std::optional<bool> value = engine::ParseBool(a_text);
        if (value) a_target = *value;
        return value.has_value();
    };
}

Reader TextInto(std::string& a_target) {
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

// Drops the time of day so that ReadStreak counts from midnight of the last opening, not from its
// hour.
engine::DateTime DateOnly(engine::DateTime a_dt) {
    a_dt.hour = a_dt.minute = a_dt.second = 0;
    return a_dt;
}

void ReadStreak(const std::vector<std::string>& a_lines, SettingsValues& a_values, const engine::DateTime& a_dtNow) {
    const std::optional<engine::DateTime> streakStart =
        a_lines.size() >= 10 ? engine::ParseDate(a_lines[9], kDateFormat) : std::nullopt;
    a_values.dtStreakStart = streakStart ? *streakStart : a_dtNow;
    const std::optional<engine::DateTime> lastOpened =
        a_lines.size() >= 11 ? engine::ParseDate(a_lines[10], kDateFormat) : std::nullopt;
    // A day missed between two openings breaks the run of days.
    if (lastOpened && engine::SecondsBetween(DateOnly(*lastOpened), a_dtNow) / kSecondsPerDay > 1)
        a_values.dtStreakStart = a_dtNow;
    // Today becomes the date the next reading compares with. For a last opening on 1 March and a
    // new one on 3 March, the division above gives at least 2 and the streak restarts; on the same
    // day it stays below 1 and the streak goes on.
    a_values.dtLastOpened = a_dtNow;
}

} // namespace

void Reset(SettingsValues& a_values, int a_iVersion, const engine::DateTime& a_dtNow) {
    // Assigning a fresh value drops every old setting, so a member added later is reset as well.
    a_values = SettingsValues{};
    a_values.iExternalFilesVersion = a_iVersion;
    a_values.dtStreakStart = a_dtNow;
    a_values.dtLastOpened = a_dtNow;
}

std::vector<std::string> Read(const std::vector<std::string>& a_lines, SettingsValues& a_values,
                              const engine::DateTime& a_dtNow, const std::string& a_sFileName) {
    SettingsValues& v = a_values;
    const Field fields[] = {
        {1, "iExternalFilesVersion", IntInto(v.iExternalFilesVersion)},
        {2, "iSaveToLoadOnStart", IntInto(v.iSaveToLoadOnStart)},
        {3, "iLastSaveSlot", IntInto(v.iLastSaveSlot)},
        {4, "fMusicVolume", FloatInto(v.fMusicVolume)},
        {5, "fSFXVolume", FloatInto(v.fSFXVolume)},
        {6, "bInvertCameraControls", BoolInto(v.bInvertCameraControls)},
        {7, "bNavigationUI", BoolInto(v.bNavigationUI)},
        {8, "bFancyGraphics", BoolInto(v.bFancyGraphics)},
        {9, "bDebugUI", BoolInto(v.bDebugUI)},
        {12, "bInfoPopupAppeared", BoolInto(v.bInfoPopupAppeared)},
        {13, "bLockDecos", BoolInto(v.bLockDecos)},
        {14, "sTutorial", TextInto(v.sTutorial)},
        {15, "bDevDevice", BoolInto(v.bDevDevice)},
        {16, "bUIFadeOut", BoolInto(v.bUIFadeOut)},
        {17, "bNotification", BoolInto(v.bNotification)},
        {18, "sOnceOffPopups", TextInto(v.sOnceOffPopups)},
    };
    std::vector<std::string> log;
    for (const Field& field : fields) {
        if (field.line > a_lines.size()) {
            // The newer lines are simply absent from older files; the older ones must be there.
            if (field.line <= kRequiredLines)
                log.push_back(a_sFileName + " has no line " + std::to_string(field.line) + " (" + field.name +
                              "); keeping the current value");
            continue;
        }
        const std::string& text = a_lines[field.line - 1];
        if (!field.read(text))
            log.push_back(a_sFileName + " line " + std::to_string(field.line) + " (" + field.name +
                          ") is unreadable: \"" + text + "\"; keeping the current value");
    }
    ReadStreak(a_lines, a_values, a_dtNow);
    return log;
}

std::vector<std::string> Write(const SettingsValues& a_values) {
    const SettingsValues& v = a_values;
    // The order is the file format: the streak start must stay tenth and the last opening
    // eleventh, and a new value belongs at the end so that older files still line up.
    return {
        engine::FormatInt(v.iExternalFilesVersion),
        engine::FormatInt(v.iSaveToLoadOnStart),
        engine::FormatInt(v.iLastSaveSlot),
        engine::FormatFloat(v.fMusicVolume),
        engine::FormatFloat(v.fSFXVolume),
        engine::FormatBool(v.bInvertCameraControls),
        engine::FormatBool(v.bNavigationUI),
        engine::FormatBool(v.bFancyGraphics),
        engine::FormatBool(v.bDebugUI),
        engine::FormatDate(v.dtStreakStart, kDateFormat),
        engine::FormatDate(v.dtLastOpened, kDateFormat),
        engine::FormatBool(v.bInfoPopupAppeared),
        engine::FormatBool(v.bLockDecos),
        OneLine(v.sTutorial),
        engine::FormatBool(v.bDevDevice),
        engine::FormatBool(v.bUIFadeOut),
        engine::FormatBool(v.bNotification),
        OneLine(v.sOnceOffPopups),
    };
}

std::vector<std::string> ReadSlots(const std::vector<std::string>& a_lines, std::vector<SaveSlot>& a_slots,
                                   const std::string& a_sFileName) {
    std::vector<std::string> log;
    const std::string_view separator(kSlotSeparator);
    // Starts at 1 because index 0 is the version line. Slots are appended to whatever a_slots
    // already holds.
    for (size_t i = 1; i < a_lines.size(); ++i) {
        const std::string& line = a_lines[i];
        const size_t at = line.find(separator);
        if (at == std::string::npos) {
            log.push_back(a_sFileName + " line " + std::to_string(i + 1) + " has no \"" + kSlotSeparator +
                          "\" and is skipped: \"" + line + "\"");
            continue;
        }
        // For "Pot_1[B]Saves/a.xml" the separator is at 5 and the tree name starts at 8. A later
        // "[B]" stays in the tree name.
        a_slots.emplace_back(line.substr(0, at), line.substr(at + separator.size()));
    }
    return log;
}

std::vector<std::string> WriteSlots(int a_iVersion, const std::vector<SaveSlot>& a_slots) {
    // An empty list still gives one line, the version.
    std::vector<std::string> lines{engine::FormatInt(a_iVersion)};
    for (const SaveSlot& slot : a_slots) lines.push_back(OneLine(slot.sPotName) + kSlotSeparator + OneLine(slot.sTreeFileName));
    return lines;
}

} // namespace Verdane::SettingsFile
