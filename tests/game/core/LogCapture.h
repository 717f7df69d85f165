// Collects platform log lines for the duration of a test and keeps stderr quiet.
#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformLog.h"

// Listens from construction to destruction, so a test only has to keep one alive. It also empties
// the static in-memory log, which would otherwise still hold earlier tests' lines.
class LogCapture {
public:
    LogCapture() {
        engine::PlatformLog::Get().SetStderrEnabled(false);
        id_ = engine::PlatformLog::Get().Subscribe([this](const engine::LogMessage& m) {
            lines.push_back(m.text);
            levels.push_back(m.level);
        });
        TarnwickCore::DebugTools::SetInternalLog("");
    }
    ~LogCapture() {
        engine::PlatformLog::Get().Unsubscribe(id_);
        engine::PlatformLog::Get().SetStderrEnabled(true);
    }
    // The subscription points at this object and is ended by id in the destructor, so a copy would
    // end it a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Filled together with levels: the same index in both describes the same message.
    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;

private:
    engine::PlatformLog::SubscriptionId id_ = 0;
};
