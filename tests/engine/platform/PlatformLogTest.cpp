// Subscribers of the platform log, including the ones that change the subscription while a message is
// being delivered (consoles switch themselves off from inside their handlers).
#include "engine/platform/PlatformLog.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The log is one shared instance, so it is reset on both sides of each test. The handlers capture
// locals of the test body by reference and must not stay subscribed once that body has returned.
class PlatformLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_.Reset();
        log_.SetStderrEnabled(false);
    }
    void TearDown() override { log_.Reset(); }
    PlatformLog& log_ = PlatformLog::Get();
};

TEST_F(PlatformLogTest, DeliversTextStackAndLevelInSubscriptionOrder) {
    std::vector<std::string> seen;
    // Only this identifier is kept, since only this subscriber is removed before the last message.
    const auto first =
        log_.Subscribe([&](const LogMessage& m) { seen.push_back("1:" + m.text + "|" + m.stackTrace); });
    log_.Subscribe([&](const LogMessage& m) { seen.push_back(std::string("2:") + LogLevelName(m.level)); });
    log_.Write(LogLevel::Exception, "boom", "at Main()");
    log_.Info("hello");
    log_.Unsubscribe(first);
    log_.Warning("later");
    // Each message reaches subscriber 1 before 2. Info() carries no stack, so "1:hello|" ends at
    // the bar, and "later" reaches only subscriber 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:boom|at Main()", "2:Exception", "1:hello|", "2:Information",
                                              "2:Warning"}));
}

TEST_F(PlatformLogTest, SubscriptionChangesDuringDeliveryAreSafe) {
    std::vector<std::string> seen;
    // Declared ahead of the handlers because the first one reads both identifiers when a message
    // arrives, by which time the Subscribe calls have filled them in.
    PlatformLog::SubscriptionId self = 0, other = 0;
    self = log_.Subscribe([&](const LogMessage& m) {
        seen.push_back("self:" + m.text);
        log_.Unsubscribe(self);
        log_.Unsubscribe(other);
        log_.Subscribe([&](const LogMessage& n) { seen.push_back("new:" + n.text); });
    });
    other = log_.Subscribe([&](const LogMessage& m) { seen.push_back("other:" + m.text); });
    log_.Error("a");
    log_.Error("b");
    // "other" was subscribed when "a" went out, yet is skipped because it was removed before its
    // turn. The handler added during "a" gets its first message with "b".
    EXPECT_EQ(seen, (std::vector<std::string>{"self:a", "new:b"}));
}

// Each delivery writes another message, so the log itself has to cut the nesting off. The bounds
// accept 2 to 9 calls and do not pin the exact limit.
TEST_F(PlatformLogTest, HandlerThatLogsDoesNotRecurseForever) {
    int calls = 0;
    log_.Subscribe([&](const LogMessage& m) {
        ++calls;
        log_.Info(m.text + "+");
    });
    log_.Info("x");
    EXPECT_GT(calls, 1);
    EXPECT_LT(calls, 10);
    // This drops the handler that logs, so the count of 1 comes from the plain counter alone. A
    // nesting depth left at its limit would keep "after" from being delivered.
    log_.Reset();
    log_.SetStderrEnabled(false);
    calls = 0;
    log_.Subscribe([&](const LogMessage&) { ++calls; });
    log_.Info("after");
    EXPECT_EQ(calls, 1) << "nesting depth recovered";
}

} // namespace
} // namespace engine
