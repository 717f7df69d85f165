// Reminders on a Linux desktop through the user's systemd: the commands as argument vectors (a
// title is never read as an option or a command), cancelling by unit name, the logged no-op where
// there is no user systemd, and a real timer where the machine has one.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/platform/RunProcess.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/SystemdNotifications.h"

namespace {

// Stands in for running processes: it notes each argument vector and reports success, except that
// the probe returns probeExit. The runner holds a pointer to this object, so the object must
// outlive the SystemdNotifications that uses it.
struct Recorded {
    std::mutex mutex;
    std::vector<std::vector<std::string>> commands;
    int probeExit = 0;
    engine::SystemdNotifications::Runner Runner() {
        return [this](const std::vector<std::string>& argv) {
            // The lock allows the runner to be called from a thread other than the test's. The
            // tests read commands without it, but only after the notifications object is gone.
            std::lock_guard lock(mutex);
            commands.push_back(argv);
            engine::ProcessResult r;
            r.started = true;
            // The probe is {"systemctl", "--user", "show-environment"}, recognised by its third
            // argument; the size check keeps shorter vectors from being indexed past their end.
            r.exitCode = argv.size() > 2 && argv[2] == "show-environment" ? probeExit : 0;
            r.output = r.exitCode ? "Failed to connect to bus: No medium found\n" : "";
            return r;
        };
    }
};

engine::NotificationRequest Request(int id, int64_t ms, std::string title) {
    engine::NotificationRequest r;
    r.id = id;
    r.delayMs = ms;
    r.title = std::move(title);
    r.message = "Verdane";
    return r;
}

// The recorded tests need both programs too, although their runner starts neither.
bool HaveTools() { return !engine::FindInPath("systemd-run").empty() && !engine::FindInPath("notify-send").empty(); }

} // namespace

// Five commands are expected in order: the probe, the stop that precedes scheduling, systemd-run,
// the stop from Cancel and the stop from ClearAll.
TEST(SystemdNotifications, ScheduleReplacesThePendingUnitAndCancelStopsItsTimer) {
    if (!HaveTools()) GTEST_SKIP() << "systemd-run or notify-send is not installed";
    Recorded rec;
    {
        engine::SystemdNotifications n("verdane-test", rec.Runner());
        // The title starts like an option and holds a shell separator, so it would show up changed
        // or split if it were parsed anywhere. The delay is 24 hours: 24 * 3600 * 1000 = 86400000
        // ms.
        n.Schedule(Request(2, 86400000, "--help; rm -rf ~"));
        n.Cancel(2);
        n.ClearAll();
        n.Flush();
    }
    ASSERT_EQ(rec.commands.size(), 5u);
    EXPECT_EQ(rec.commands[0], (std::vector<std::string>{"systemctl", "--user", "show-environment"}));
    EXPECT_EQ(rec.commands[1], (std::vector<std::string>{"systemctl", "--user", "stop", "verdane-test-2.timer"}))
        << "a pending timer of the same name goes first";
    const std::vector<std::string>& run = rec.commands[2];
    EXPECT_EQ(run[0], "systemd-run");
    // These options are looked up anywhere in the vector, so their order is free; only the last
    // three arguments have fixed places.
    for (const char* arg : {"--user", "--unit=verdane-test-2", "--on-active=86400000ms", "--collect"})
        EXPECT_NE(std::find(run.begin(), run.end(), arg), run.end()) << arg;
    // Stops the test here on a short vector, since size() - 3 is unsigned and would wrap round to
    // a huge index.
    ASSERT_GE(run.size(), 3u);
    EXPECT_EQ(run[run.size() - 3], "--") << "after this nothing is read as an option";
    EXPECT_EQ(run[run.size() - 2], "--help; rm -rf ~") << "the title is one argument, as written";
    EXPECT_EQ(run.back(), "Verdane");
    EXPECT_EQ(rec.commands[3], (std::vector<std::string>{"systemctl", "--user", "stop", "verdane-test-2.timer"}));
    // ClearAll names no identifier: the pattern takes in every timer with this prefix, so it is
    // sent even though Cancel(2) has already stopped the only one.
    EXPECT_EQ(rec.commands[4], (std::vector<std::string>{"systemctl", "--user", "stop", "verdane-test-*.timer"}));
}

TEST(SystemdNotifications, WithoutAUserSystemdEveryCallIsALoggedNoOp) {
    if (!HaveTools()) GTEST_SKIP() << "systemd-run or notify-send is not installed";
    std::vector<std::string> lines;
    engine::PlatformLog::Get().SetStderrEnabled(false);
    auto id = engine::PlatformLog::Get().Subscribe([&lines](const engine::LogMessage& m) { lines.push_back(m.text); });
    Recorded rec;
    // A failing probe plays a machine without a user systemd. The command count below then stays
    // at 1, as neither Schedule nor Cancel may run anything.
    rec.probeExit = 1;
    {
        engine::SystemdNotifications n("verdane-test", rec.Runner());
        n.Schedule(Request(2, 1000, "A"));
        n.Cancel(2);
        EXPECT_FALSE(n.Available());
    }
    // The handler writes into the local lines, so it has to go before the test returns. The log is
    // shared with other tests, hence stderr is switched back on.
    engine::PlatformLog::Get().Unsubscribe(id);
    engine::PlatformLog::Get().SetStderrEnabled(true);
    EXPECT_EQ(rec.commands.size(), 1u) << "only the probe ran";
    // Schedule and Cancel both do nothing here, but the explanation must be logged once, not once
    // per call.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                  return l.find("reminders are not scheduled on this machine") != std::string::npos;
              }),
              1);
}

TEST(SystemdNotifications, ARealTimerIsPendingUntilCancelled) {
    // This test starts real processes, so it probes the machine first and skips with the beginning
    // of systemctl's own output as the reason.
    const engine::ProcessResult probe = engine::RunProcess({"systemctl", "--user", "show-environment"});
    if (!HaveTools() || !probe.started || probe.exitCode != 0)
        GTEST_SKIP() << "no user systemd on this machine (systemctl --user: "
                     << (probe.started ? probe.output.substr(0, 120) : std::string("not found")) << ")";
    // The process id in the prefix keeps two runs on one machine from seeing or stopping each
    // other's timers.
    const std::string prefix = "verdane-test-" + std::to_string(::getpid());
    // Asks systemd itself and not the object under test. Identifier 7 gives the timer name prefix
    // + "-7.timer".
    auto pending = [&prefix] {
        const engine::ProcessResult r = engine::RunProcess({"systemctl", "--user", "list-timers", "--all", "--no-legend"});
        return r.output.find(prefix + "-7.timer") != std::string::npos;
    };
    engine::SystemdNotifications n(prefix);
    ASSERT_TRUE(n.Available());
    // One hour, and two hours below, are far longer than the test takes, so no reminder pops up
    // while it runs.
    n.Schedule(Request(7, 3600000, "Test reminder"));
    n.Flush();
    EXPECT_TRUE(pending()) << "an hour from now, whether the game runs or not";
    n.Schedule(Request(7, 7200000, "Rescheduled"));
    n.Flush();
    EXPECT_TRUE(pending()) << "scheduling the identifier again replaces the timer";
    // Besides being checked, this cancel leaves no timer behind on the machine.
    n.Cancel(7);
    n.Flush();
    EXPECT_FALSE(pending());
}
