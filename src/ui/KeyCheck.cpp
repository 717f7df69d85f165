/*
 * Runs typed codes from an input field. BindField makes a submit call CheckKey, which requires a
 * leading "#" and passes the rest to RunCode; a matching code acts on the options, the settings or
 * the clock and writes its answer back into the same field. Targets that are not found are
 * skipped, but the answer still appears.
 */
#include "ui/KeyCheck.h"

#include <charconv>

#include "capture/CustomAnalytics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "persistence/ExternalFiles.h"
#include "simulation/TimeManager.h"
#include "ui/SettingsMainMenu.h"
#include "ui/UIStateManager.h"

namespace Verdane {

namespace {
// The whole rest as a decimal integer, as int.Parse reads it.
bool ParseInt(const std::string& a_sText, int& a_iOut) {
    const char* first = a_sText.data();
    const char* last = first + a_sText.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, a_iOut);
    // The number must fit an int and use up the whole text: "12" is accepted, while "12h" stops at
    // the h and is refused.
    return ec == std::errc() && end == last && first != last;
}
} // namespace

void KeyCheck::BindField() {
    // Each call adds another listener, so bind a field once. The listener holds this, so the
    // component must outlive the field's submits.
    if (engine::InputField* f = ui_InputField.Get()) f->onSubmit.AddListener([this](const std::string&) { CheckKey(); });
}

void KeyCheck::SetText(const std::string& a_sText) {
    if (engine::InputField* f = ui_InputField.Get()) f->SetText(a_sText);
}

void KeyCheck::CheckKey() {
    engine::InputField* f = ui_InputField.Get();
    if (!f) return;
    const std::string text = f->text();
    CustomAnalytics::SendEvent("KeyInputEntered", {{"text", text}});
    // The empty test comes first so that the first character is only compared when there is one.
    if (text.empty() || text[0] != '#') return SetText("");
    RunCode(text.substr(1));
}

bool KeyCheck::RunCode(const std::string& a_sCode) {
    SettingsMainMenu* options = scene()->FindObjectOfType<SettingsMainMenu>(true);
    ExternalFiles* settings = ExternalFiles::Instance();
    if (a_sCode == "letmetinkerok") {
        if (options) options->ToggleDebugMode(true);
        if (settings) settings->SetAsDevDevice();
        SetText("Cheat mode ON");
        return true;
    }
    if (a_sCode == "stoptinkeringnow") {
        if (options) options->ToggleDebugMode(false);
        SetText("Cheat mode OFF");
        return true;
    }
    if (a_sCode == "testunit") {
        if (settings) settings->SetAsDevDevice();
        SetText("Dev build set to true");
        return true;
    }
    int hours = 0;
    const std::string prefix = "plustime";
    // Searching from position 0 only makes this a "starts with" test. The prefix followed by "12"
    // gives 12 hours; the prefix alone leaves empty text, which ParseInt refuses.
    if (a_sCode.rfind(prefix, 0) != 0 || !ParseInt(a_sCode.substr(prefix.size()), hours)) return false;
    if (UIStateManager* m = scene()->FindObjectOfType<UIStateManager>()) m->ReturnToGame();
    if (TimeManager* clock = TimeManager::Instance()) clock->DebugSkipHours(static_cast<float>(hours));
    SetText("Added " + std::to_string(hours) + " hours");
    return true;
}

} // namespace Verdane
