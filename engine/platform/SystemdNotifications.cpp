/*
 * Turns notification requests into systemd-run and systemctl argument vectors and runs them one
 * after another on a worker thread. The public calls queue closures; the worker takes them in
 * order, probes the machine before the first one, and discards jobs when the probe failed. One
 * mutex guards the queue, the flags, the icon table and the probe's result. It is released while a
 * command runs, so queuing never waits for a process.
 */
#include "engine/platform/SystemdNotifications.h"

#include <cstdlib>

#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

// What a desktop session's programs need to reach the notification daemon; the user manager may
// not have it when it was started before the session.
std::vector<std::string> SessionEnvironment() {
    std::vector<std::string> out;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
        if (const char* v = std::getenv(name); v && *v) out.push_back("--setenv=" + std::string(name) + "=" + v);
    return out;
}

} // namespace

SystemdNotifications::SystemdNotifications(std::string unitPrefix, Runner runner)
    : prefix_(std::move(unitPrefix)), run_(std::move(runner)), sessionEnvironment_(SessionEnvironment()) {
    // The lambda is needed because RunProcess takes further defaulted parameters, which a function
    // object cannot fill in; it leaves the time limit at 10000 ms.
    if (!run_) run_ = [](const std::vector<std::string>& argv) { return RunProcess(argv); };
    // Started last, since the worker may use run_ and the queue at once.
    worker_ = std::thread([this] { WorkerLoop(); });
}

SystemdNotifications::~SystemdNotifications() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join(); // what was queued still runs: a reminder asked for at exit is not lost
}

std::string SystemdNotifications::UnitName(int id) const { return prefix_ + "-" + std::to_string(id); }

void SystemdNotifications::SetIconFile(const std::string& largeIcon, const std::string& path) {
    std::lock_guard lock(mutex_);
    icons_[largeIcon] = path;
}

// Takes mutex_ for the icon lookup, so it must not be called with that lock held.
std::vector<std::string> SystemdNotifications::ScheduleCommand(const NotificationRequest& r) const {
    // A delay of 0 or -500 becomes 1, giving "--on-active=1ms".
    const int64_t delay = r.delayMs < 1 ? 1 : r.delayMs;
    // With the default prefix, id 7 and 5000 ms this gives "--unit=verdane-notification-7" and
    // "--on-active=5000ms". --collect and RemainAfterElapse=no let systemd unload the units
    // afterwards, which frees the name for reuse.
    std::vector<std::string> argv{"systemd-run", "--user", "--quiet", "--collect", "--unit=" + UnitName(r.id),
                                  "--on-active=" + std::to_string(delay) + "ms", "--timer-property=AccuracySec=1s",
                                  "--timer-property=RemainAfterElapse=no"};
    // These are options of systemd-run, so they have to come before the first "--"; what follows
    // it is the command to run.
    argv.insert(argv.end(), sessionEnvironment_.begin(), sessionEnvironment_.end());
    std::string notifySend = FindInPath("notify-send");
    argv.push_back("--");
    argv.push_back(notifySend.empty() ? "notify-send" : notifySend);
    argv.push_back("--app-name=Verdane");
    std::string icon;
    {
        std::lock_guard lock(mutex_);
        if (auto it = icons_.find(r.largeIcon); it != icons_.end()) icon = it->second;
    }
    if (!icon.empty()) argv.push_back("--icon=" + icon);
    if (!r.sound) argv.push_back("--hint=boolean:suppress-sound:true");
    // Titles and texts are data: after "--" nothing they hold is read as an option.
    argv.push_back("--");
    argv.push_back(r.title);
    argv.push_back(r.message);
    return argv;
}

std::vector<std::string> SystemdNotifications::CancelCommand(int id) const {
    return {"systemctl", "--user", "stop", UnitName(id) + ".timer"};
}

void SystemdNotifications::Schedule(const NotificationRequest& request) {
    // The request is captured by value because the caller's object may be gone when the worker
    // gets here. Capturing this is fine, as the destructor joins the worker first.
    Enqueue([this, request] {
        // A pending timer of the same name (this run's or an earlier one's) would make systemd-run
        // refuse the new one.
        StopUnit(request.id);
        const ProcessResult r = run_(ScheduleCommand(request));
        if (!r.started || r.exitCode != 0) {
            PlatformLog::Get().Warning("Notifications: could not schedule " + UnitName(request.id) + ": " + r.output);
        }
    });
}

void SystemdNotifications::Cancel(int id) {
    Enqueue([this, id] { StopUnit(id); });
}

void SystemdNotifications::ClearAll() {
    Enqueue([this] {
        // systemctl matches the pattern against the loaded units itself; no shell is involved.
        run_({"systemctl", "--user", "stop", prefix_ + "-*.timer"});
    });
}

void SystemdNotifications::StopUnit(int id) {
    // The result is ignored: stopping fails when no such timer is loaded, which is normal for a
    // new id.
    run_(CancelCommand(id));
}

void SystemdNotifications::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void SystemdNotifications::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, as the last job may still be running. Calling this from within
    // a job would never return, since busy_ stays set until that job ends.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool SystemdNotifications::Available() {
    // The empty job exists only to make the worker probe; available_ is stored before busy_ is
    // cleared, so it is known once Flush returns.
    Enqueue([] {});
    Flush();
    std::lock_guard lock(mutex_);
    return available_.value_or(false);
}

// Looks for the two programs first, and only then starts a process to see whether the user manager
// answers.
bool SystemdNotifications::Probe() {
    std::string reason;
    if (FindInPath("systemd-run").empty()) reason = "systemd-run is not installed";
    else if (FindInPath("notify-send").empty()) reason = "notify-send is not installed (package libnotify-bin)";
    else {
        const ProcessResult r = run_({"systemctl", "--user", "show-environment"});
        std::string said = r.output.substr(0, 200);
        while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
        if (!r.started || r.exitCode != 0) reason = "no user systemd to reach (" + said + ")";
    }
    if (reason.empty()) return true;
    PlatformLog::Get().Info("Notifications: " + reason + "; reminders are not scheduled on this machine");
    return false;
}

void SystemdNotifications::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Reached with an empty queue only when stopping, so jobs still queued are worked off
            // before the thread ends.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        // Copied out so that Probe, which may wait for a process, runs without the lock. Only this
        // thread writes available_, so it cannot change in between.
        std::optional<bool> known;
        {
            std::lock_guard lock(mutex_);
            known = available_;
        }
        const bool available = known ? *known : Probe();
        if (!known) {
            std::lock_guard lock(mutex_);
            available_ = available;
        }
        // Run unlocked: a scheduling job locks mutex_ itself in ScheduleCommand, and the mutex is
        // not recursive.
        if (available) job();
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

} // namespace engine
