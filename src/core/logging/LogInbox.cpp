/*
 * Collects platform log messages under a mutex and hands them over in batches.
 */
#include "core/logging/LogInbox.h"

namespace TarnwickCore {

void LogInbox::Start() {
    // A second Start keeps the existing subscription, so no message is stored twice.
    if (id_) return;
    id_ = engine::PlatformLog::Get().Subscribe([this](const engine::LogMessage& m) {
        std::lock_guard lock(mutex_);
        messages_.push_back(m);
    });
}

void LogInbox::Stop() {
    if (!id_) return;
    engine::PlatformLog::Get().Unsubscribe(id_);
    id_ = 0;
}

std::vector<engine::LogMessage> LogInbox::Take() {
    std::lock_guard lock(mutex_);
    // Leaving an empty vector behind under the lock means each message is handed out once.
    return std::exchange(messages_, {});
}

const char* ConsoleColour(engine::LogLevel a_level) {
    switch (a_level) {
    case engine::LogLevel::Error:
    case engine::LogLevel::Assert:
    case engine::LogLevel::Exception:
        return "red";
    case engine::LogLevel::Warning:
        return "yellow";
    case engine::LogLevel::Information:
        return "white";
    }
    return "magenta";
}

} // namespace TarnwickCore
