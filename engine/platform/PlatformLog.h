// The process-wide platform log: every message with its level and stack trace goes to all subscribers.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error, Assert, Exception };

/// The level's name as the consoles print it ("Information", "Warning", ...).
const char* LogLevelName(LogLevel level);

struct LogMessage {
    std::string text;
    std::string stackTrace; // may be empty
    LogLevel level = LogLevel::Information;
};

/// Subscribers are called in subscription order on the thread that writes. A subscriber may
/// unsubscribe itself or others while a message is being delivered; one subscribed during delivery
/// first hears the next message. The default sink writes to stderr and can be switched off.
class PlatformLog {
  public:
    using Handler = std::function<void(const LogMessage&)>;
    using SubscriptionId = uint64_t;

    static PlatformLog& Get();

    SubscriptionId Subscribe(Handler handler);
    void Unsubscribe(SubscriptionId id);

    void Write(LogLevel level, std::string text, std::string stackTrace = {});
    void Info(std::string text) { Write(LogLevel::Information, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    void SetStderrEnabled(bool enabled);

    /// Drops every subscriber and switches the stderr sink back on; for tests.
    void Reset();

  private:
    struct Subscriber {
        SubscriptionId id;
        Handler handler;
    };

    Handler HandlerOf(SubscriptionId id);

    std::mutex mutex_;
    std::vector<Subscriber> subscribers_;
    SubscriptionId nextId_ = 1;
    bool stderrEnabled_ = true;
};

} // namespace engine
