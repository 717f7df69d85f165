// Local notifications on a Linux desktop: each one is a transient timer of the user's systemd
// ("systemd-run --user --on-active=... --unit=...") that runs notify-send when it fires, so it
// shows hours later even when the game has ended. Cancelling stops the timer by its unit name.
// Where there is no user systemd or no notify-send, every call is a no-op with one log line.
//
// Commands run on a worker thread of their own: a frame never waits for a program to start.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/RunProcess.h"
#include "engine/platform/Notifications.h"

namespace engine {

class SystemdNotifications final : public INotificationService {
  public:
    /// Runs a command; replaced by tests that check the argument vectors.
    using Runner = std::function<ProcessResult(const std::vector<std::string>&)>;

    /// unitPrefix names the units ("<prefix>-<id>"); icons maps large-icon names to image files.
    explicit SystemdNotifications(std::string unitPrefix = "verdane-notification", Runner runner = {});
    ~SystemdNotifications() override;

    void Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void ClearAll() override;

    void SetIconFile(const std::string& largeIcon, const std::string& path);
    /// Waits until every queued command has run; for tests and before the process ends.
    void Flush();
    /// Whether the user's systemd and notify-send were found (asks once, on the worker).
    bool Available();

    std::string UnitName(int id) const;
    /// The command that schedules a request (without running it).
    std::vector<std::string> ScheduleCommand(const NotificationRequest& request) const;
    std::vector<std::string> CancelCommand(int id) const;

  private:
    void Enqueue(std::function<void()> job);
    void WorkerLoop();
    bool Probe();
    void StopUnit(int id);

    std::string prefix_;
    Runner run_;
    std::map<std::string, std::string> icons_;
    std::vector<std::string> sessionEnvironment_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<bool> available_; // known after the first job
    std::thread worker_;
};

} // namespace engine
