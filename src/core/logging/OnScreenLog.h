// A plain on-screen log: each platform log message appended to a text in its level's colour,
// with its stack trace in smaller silver text when asked.
#pragma once

#include "core/logging/LogInbox.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace TarnwickCore {

class OnScreenLog : public engine::Component {
public:
    engine::Weak<engine::Text> tLogText;
    bool bIncludeStackTrace = false;

    /// Appends what the platform log said since the last frame; Update calls it.
    void TakeMessages();

protected:
    void Awake() override;
    void OnEnable() override { inbox_.Start(); }
    void OnDisable() override { inbox_.Stop(); }
    void Update() override { TakeMessages(); }

private:
    LogInbox inbox_;
};

} // namespace TarnwickCore
