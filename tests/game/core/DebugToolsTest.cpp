// Log line markup, the in-memory log, named timers and the time-span text.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "core/logging/DebugTools.h"
#include "core/logging/Stopwatch.h"
#include "core/logging/TimeSpanText.h"

using namespace TarnwickCore;

namespace {
// Replaces the stopwatch's clock with a number that each test moves by hand, so elapsed times come
// out exact and no test has to sleep.
class DebugToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Stopwatch::SetTimeSource([this] { return now; });
    }
    void TearDown() override {
        // The time source is static and its lambda points at this fixture, so it has to go before
        // the fixture does. The tag colour is static too and would leak into later tests.
        Stopwatch::SetTimeSource(nullptr);
        DebugTools::oDefaultTagColour = LogMessageColour::Green;
    }
    LogCapture log;
    // Nanoseconds: 2'500'000'000 reads as 2.5 seconds.
    int64_t now = 0;
};
} // namespace

TEST_F(DebugToolsTest, OverloadsProduceTheMarkedUpLine) {
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // A tag is drawn in the default tag colour whatever colour is passed; the colour argument
    // affects the message alone, as the last case shows with both.
    const Case cases[] = {
        {[] { DebugTools::Log("x"); }, "x"},
        {[] { DebugTools::Log("x", "Speed Test"); }, "<color=Green><b>[Speed Test]</b> </color>x"},
        {[] { DebugTools::Log("x", LogMessageColour::Purple); }, "<color=Purple>x</color>"},
        {[] { DebugTools::Log("M", "Alert", LogMessageColour::Orange); },
         "<color=Green><b>[Alert]</b> </color><color=Orange>M</color>"},
    };
    for (const Case& c : cases) {
        // Both logs are emptied for each case, so a comparison sees the output of one call only.
        DebugTools::SetInternalLog("");
        log.lines.clear();
        c.call();
        // The in-memory log ends each line with a newline; the platform log gets the same text
        // without it.
        EXPECT_EQ(DebugTools::sInternalLog(), c.line + "\n");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], c.line);
        EXPECT_EQ(log.levels[0], engine::LogLevel::Information);
    }
}

TEST_F(DebugToolsTest, InternalLogKeepsEveryLineInOrderAndTagColourIsConfigurable) {
    DebugTools::Log("one");
    DebugTools::oDefaultTagColour = LogMessageColour::Blue;
    DebugTools::Log("two", "T");
    EXPECT_EQ(DebugTools::sInternalLog(), "one\n<color=Blue><b>[T]</b> </color>two\n");
    EXPECT_EQ(DebugTools::LogColourToString("", LogMessageColour::Black), "<color=Black></color>");
    EXPECT_EQ(DebugTools::LogColourToString("w", LogMessageColour::White), "<color=White>w</color>");
}

TEST_F(DebugToolsTest, StartingARunningTimerKeepsTheFirst) {
    DebugTools::StartTimer("a");
    now = 1'000'000'000;
    DebugTools::StartTimer("a");
    now = 2'500'000'000;
    // Counted from the first start at 0. Had the second start replaced it, the result would be
    // 1.5.
    EXPECT_DOUBLE_EQ(DebugTools::StopTimer("a", true), 2.5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "<color=Green><b>[Debug Timer]</b> </color><color=White>Result for a: 00:00:02.5000000</color>"}));
    EXPECT_FALSE(DebugTools::IsTimerRunning("a"));
}

TEST_F(DebugToolsTest, StoppingUnknownOrUnloggedTimers) {
    // An unknown timer gives zero and writes nothing, even with logging asked for.
    EXPECT_EQ(DebugTools::StopTimer("b", true), 0.0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(DebugTools::sInternalLog(), "");

    DebugTools::StartTimer("quiet");
    now = 300'000'000;
    EXPECT_DOUBLE_EQ(DebugTools::StopTimer("quiet", false), 0.3);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(DebugTools::StopTimer("quiet", true), 0.0); // removed by the first stop

    DebugTools::StartTimer("quiet"); // a fresh timer starts from zero
    now = 400'000'000;
    // Started at 0.3 s and stopped at 0.4 s, so nothing is carried over from the earlier 0.3 s
    // run.
    EXPECT_DOUBLE_EQ(DebugTools::StopTimer("quiet", false), 0.1);
}

TEST(TimeSpanText, StandardForm) {
    using std::chrono::nanoseconds;
    struct Case {
        int64_t ns;
        const char* text;
    };
    // The text counts in ticks of 100 ns, hence seven decimals, and leaves the fraction out when
    // it is zero: 150 ns is one tick, 99 ns is none. A day count appears only when needed: 90'061
    // s is 86'400 + 3'600 + 60 + 1, giving "1.01:01:01".
    const Case cases[] = {
        {0, "00:00:00"},
        {1'234'567'800, "00:00:01.2345678"},
        {1'234'567'899, "00:00:01.2345678"}, // below a tick is dropped, not rounded
        {150, "00:00:00.0000001"},
        {99, "00:00:00"},
        {3'600'000'000'000, "01:00:00"},
        {(90'061'000'000'000 + 500'000'000), "1.01:01:01.5000000"},
        {-1'500'000'000, "-00:00:01.5000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeSpanText(nanoseconds(c.ns)), c.text) << c.ns;
    // The value in seconds is cut to whole ticks as well, so the last 99 ns are missing here too.
    EXPECT_DOUBLE_EQ(TimeSpanSeconds(nanoseconds(1'234'567'899)), 1.2345678);
}
