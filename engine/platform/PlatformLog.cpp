// Platform log delivery. Handlers run without the lock held, so a handler may log, subscribe or
// unsubscribe; a runaway chain of handlers logging from inside handlers is cut off after a few levels.
#include "engine/platform/PlatformLog.h"

#include <cstdio>

namespace engine {
namespace {
constexpr int kMaxNesting = 4;
thread_local int tNesting = 0;

struct NestingGuard {
    NestingGuard() { ++tNesting; }
    ~NestingGuard() { --tNesting; }
};
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Information:
        return "Information";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Assert:
        return "Assert";
    case LogLevel::Exception:
        return "Exception";
    }
    return "Unknown";
}

PlatformLog& PlatformLog::Get() {
    static PlatformLog instance;
    return instance;
}

PlatformLog::SubscriptionId PlatformLog::Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    const SubscriptionId id = nextId_++;
    subscribers_.push_back({id, std::move(handler)});
    return id;
}

void PlatformLog::Unsubscribe(SubscriptionId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

PlatformLog::Handler PlatformLog::HandlerOf(SubscriptionId id) {
    std::lock_guard lock(mutex_);
    for (const Subscriber& s : subscribers_) {
        if (s.id == id)
            return s.handler;
    }
    return {};
}

void PlatformLog::Write(LogLevel level, std::string text, std::string stackTrace) {
    const LogMessage message{std::move(text), std::move(stackTrace), level};
    std::vector<SubscriptionId> ids;
    bool toStderr = false;
    {
        std::lock_guard lock(mutex_);
        toStderr = stderrEnabled_;
        if (tNesting < kMaxNesting) {
            for (const Subscriber& s : subscribers_)
                ids.push_back(s.id);
        }
    }
    if (toStderr) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.text.c_str());
        if (!message.stackTrace.empty())
            std::fprintf(stderr, "%s\n", message.stackTrace.c_str());
    }
    // A handler is copied out before the call so that unsubscribing during delivery cannot destroy
    // the function object that is running.
    const NestingGuard nesting;
    for (SubscriptionId id : ids) {
        if (Handler handler = HandlerOf(id))
            handler(message);
    }
}

void PlatformLog::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    stderrEnabled_ = enabled;
}

void PlatformLog::Reset() {
    std::lock_guard lock(mutex_);
    subscribers_.clear();
    stderrEnabled_ = true;
}

} // namespace engine
