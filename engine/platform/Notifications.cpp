/*
 * Writes a scheduled notification's id, delay and title to PlatformLog; nothing is shown or kept.
 */
#include "engine/platform/Notifications.h"

#include "engine/platform/PlatformLog.h"

namespace engine {

void LoggedNotifications::Schedule(const NotificationRequest& r) {
    PlatformLog::Get().Info("Notification " + std::to_string(r.id) + " in " + std::to_string(r.delayMs) + " ms: " + r.title);
}

} // namespace engine
