// Schedules the game's reminders with the device at every start, each some hours later, so the
// player is called back to the tree even when the game is closed. Nothing is scheduled while the
// player has switched notifications off; switching off cancels what is pending.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "capture/Notification.h"
#include "engine/platform/Notifications.h"
#include "engine/scene/Component.h"

namespace Verdane {

class NotificationManager : public engine::Component {
public:
    static constexpr const char* kMessage = "Verdane";
    static constexpr const char* kLargeIcon = "notify_icon_big";

    std::vector<Notification> Notifications;
    int uniqueNoteID = 1;

    void HandleNotificationScheduling();
    void CancelNotifications();
    void ScheduleNotification(const Notification& a_oNotification);
    void UI_NotificationTestImmediate();
    void RegisterForNotif() {}

    /// The delay of an entry in milliseconds, to the nearest (ties to even); none when it does not
    /// fit a signed 32-bit count or is negative.
    static std::optional<int32_t> DelayMs(float a_fHours);
    /// A request with the fixed look of the game's notifications.
    static engine::NotificationRequest Request(int a_iId, int64_t a_iDelayMs, const std::string& a_sTitle,
                                               const std::string& a_sMessage);
    /// Reads [{"NotificationText", "TimeInHoursFromClose"}] from authored JSON; false when unreadable.
    bool LoadContent(const std::string& a_sPath);

protected:
    void Start() override { HandleNotificationScheduling(); }

private:
    engine::INotificationService& Service();
};

} // namespace Verdane
