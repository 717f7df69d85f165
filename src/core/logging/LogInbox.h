// The platform log's messages as a console reads them: a subscriber may hear a message on any
// thread (background work logs too), so messages wait here until the frame takes them.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform/PlatformLog.h"

namespace TarnwickCore {

class LogInbox {
public:
    ~LogInbox() { Stop(); }
    void Start();
    void Stop();
    bool Listening() const { return id_ != 0; }
    /// Everything heard since the last call, oldest first.
    std::vector<engine::LogMessage> Take();

private:
    std::mutex mutex_;
    std::vector<engine::LogMessage> messages_;
    engine::PlatformLog::SubscriptionId id_ = 0;
};

/// The console colour of a level: "red", "yellow", "white" or "magenta".
const char* ConsoleColour(engine::LogLevel a_level);

} // namespace TarnwickCore
