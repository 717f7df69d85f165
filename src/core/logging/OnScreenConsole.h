// A console on screen: every platform log message in a colour by its level (with its stack trace
// when asked), or the framework's own log of everything DebugTools wrote.
#pragma once

#include <string>

#include "core/logging/LogInbox.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ScrollRect;
class Text;
} // namespace engine

namespace TarnwickCore {

class OnScreenConsole : public engine::Component {
public:
    /// The display keeps the end of a long log: laying out megabytes of text every refresh would
    /// stall the frame that shows it.
    static constexpr size_t kMaxShownChars = 8000;

    engine::Weak<engine::Text> logText;
    engine::Weak<engine::ScrollRect> scrollRect;
    bool includeStackTrace = false;
    std::string fullConsole;
    bool showFullConsole = false;
    engine::Weak<engine::Text> t;

    void ShowFullConsole(bool a_bShow);
    void IncludeStackTrace(bool a_bInclude) { includeStackTrace = a_bInclude; }
    void TestConsoleMessage();
    void TestConsoleError();
    /// Adds what the platform log said since the last frame; Update calls it.
    void TakeMessages();
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { inbox_.Start(); }
    void OnDisable() override { inbox_.Stop(); }
    void Update() override { TakeMessages(); }

private:
    void AddText(const std::string& a_sText, const char* a_sColour);
    LogInbox inbox_;
};

} // namespace TarnwickCore
