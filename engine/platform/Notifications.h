// The device's local notification facility: notifications scheduled for later that show even when
// the game has ended, cancelled by identifier, cleared all at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct NotificationRequest {
    int id = 0;
    int64_t delayMs = 0;
    std::string title;
    std::string message;
    Color32 colour{255, 255, 255, 255};
    bool sound = true;
    bool vibration = true;
    bool lights = true;
    std::string largeIcon;   // an application resource name
    std::string soundName;   // empty: the device's default sound
    std::string channel = "default";
    std::vector<std::string> actions;
};

class INotificationService {
  public:
    virtual ~INotificationService() = default;
    /// Replaces a pending notification with the same identifier.
    virtual void Schedule(const NotificationRequest& request) = 0;
    virtual void Cancel(int id) = 0;
    /// Removes every notification of the game from the device.
    virtual void ClearAll() = 0;
};

/// No notification facility: each call is a log line and nothing more (headless runs, and machines
/// without one).
class LoggedNotifications final : public INotificationService {
  public:
    void Schedule(const NotificationRequest& r) override;
    void Cancel(int) override {}
    void ClearAll() override {}
};

/// Test double: keeps what is pending and the order of every call.
class RecordingNotificationService final : public INotificationService {
  public:
    void Schedule(const NotificationRequest& r) override {
        pending[r.id] = r;
        scheduled.push_back(r);
        calls.push_back("schedule " + std::to_string(r.id));
    }
    void Cancel(int id) override {
        pending.erase(id);
        calls.push_back("cancel " + std::to_string(id));
    }
    void ClearAll() override {
        pending.clear();
        calls.push_back("clear");
    }

    std::map<int, NotificationRequest> pending;
    std::vector<NotificationRequest> scheduled;
    std::vector<std::string> calls;
};

} // namespace engine
