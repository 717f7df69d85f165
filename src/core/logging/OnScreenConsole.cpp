/*
 * Drains the inbox each frame into coloured lines of fullConsole, then shows the end of either
 * that text or the log kept by DebugTools. The inbox listens from OnEnable to OnDisable. Both
 * views are redrawn through Refresh, when a message is added or the view is switched.
 */
#include "core/logging/OnScreenConsole.h"

#include "core/logging/DebugTools.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serial/NetNumberFormat.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace TarnwickCore {

void OnScreenConsole::Awake() {
    // A text assigned beforehand is kept; the child search is only a fallback.
    if (!logText) {
        logText = GetComponentInChildren<engine::Text>(true);
        DebugTools::Log("LogText should be set in editor to make sure it gets Awake errors");
    }
    if (!scrollRect) scrollRect = GetComponentInChildren<engine::ScrollRect>(true);
}

void OnScreenConsole::TakeMessages() {
    for (const engine::LogMessage& m : inbox_.Take()) {
        AddText(m.text, ConsoleColour(m.level));
        if (includeStackTrace && !m.stackTrace.empty()) AddText(m.stackTrace, "silver");
    }
}

void OnScreenConsole::AddText(const std::string& a_sText, const char* a_sColour) {
    // Messages taken while there is no text are dropped, not saved up in fullConsole.
    if (!logText) return;
    fullConsole += std::string("<color=") + a_sColour + ">" + a_sText + "</color> \n";
    Refresh();
}

void OnScreenConsole::Refresh() {
    engine::Text* text = logText.Get();
    if (!text) return;
    const std::string& shown = showFullConsole ? fullConsole : DebugTools::sInternalLog();
    if (shown.size() <= kMaxShownChars) {
        text->text = shown;
        return;
    }
    // Cut at a line start, so no colour tag is split.
    size_t from = shown.find('\n', shown.size() - kMaxShownChars);
    // With 10000 characters the search starts at 2000; a line end at 2040 shows the text from 2041
    // on. If the tail holds no line end, nothing is shown.
    text->text = from == std::string::npos ? std::string() : shown.substr(from + 1);
}

void OnScreenConsole::ShowFullConsole(bool a_bShow) {
    showFullConsole = a_bShow;
    Refresh();
}

void OnScreenConsole::TestConsoleMessage() {
    DebugTools::Log("Test" + engine::FormatFloat(time().deltaTime), LogMessageColour::Blue);
}

void OnScreenConsole::TestConsoleError() { engine::PlatformLog::Get().Error("Test error from the on-screen console"); }

} // namespace TarnwickCore
