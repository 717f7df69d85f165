/*
 * Moves waiting log messages into a text component each frame; that text is the only history this
 * component keeps.
 */
#include "core/logging/OnScreenLog.h"

#include "engine/ui/Text.h"

namespace TarnwickCore {

void OnScreenLog::Awake() {
    if (tLogText) return;
    tLogText = GetComponentInChildren<engine::Text>(true);
    engine::PlatformLog::Get().Info("LogText should be set in editor to make sure it gets Awake errors");
}

void OnScreenLog::TakeMessages() {
    engine::Text* text = tLogText.Get();
    for (const engine::LogMessage& m : inbox_.Take()) {
        // The batch has already left the inbox, so without a text its messages are dropped and do
        // not pile up.
        if (!text) continue;
        const std::string colour = ConsoleColour(m.level);
        text->text += "<color=" + colour + "><size=30>" + m.text + "</size></color> \n";
        if (bIncludeStackTrace) text->text += "<color=silver><size=20>" + m.stackTrace + "</size></color> \n";
    }
}

} // namespace TarnwickCore
