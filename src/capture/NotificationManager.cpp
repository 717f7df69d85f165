/*
 * Turns the authored reminder list into device notifications. At start the component cancels what
 * it scheduled earlier and then schedules each entry afresh, so running it twice does not pile up
 * reminders. Identifiers come from uniqueNoteID, which cancelling relies on to know the range to
 * clear and then resets. LoadContent replaces the list but schedules nothing itself, so it has to
 * run before HandleNotificationScheduling to have an effect.
 */
#include "capture/NotificationManager.h"

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"

namespace Verdane {

engine::INotificationService& NotificationManager::Service() {
    return scene()->Service<engine::PlatformServices>().notifications();
}

// Works in double because a float cannot hold every millisecond count of this size. 1.5 hours
// gives 5400000, while 597 hours gives 2149200000, past the limit of 2147483647, and yields none.
std::optional<int32_t> NotificationManager::DelayMs(float a_fHours) {
    const double ms = std::nearbyint(static_cast<double>(a_fHours) * 3600000.0);
    // Written as a negated comparison so that NaN is refused too. The range test must precede the
    // cast, since converting an out-of-range double to an integer is undefined.
    if (!(ms >= 0.0) || ms > static_cast<double>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(ms);
}

engine::NotificationRequest NotificationManager::Request(int a_iId, int64_t a_iDelayMs, const std::string& a_sTitle,
                                                         const std::string& a_sMessage) {
    engine::NotificationRequest r;
    r.id = a_iId;
    r.delayMs = a_iDelayMs;
    r.title = a_sTitle;
    r.message = a_sMessage;
    r.colour = {69, 139, 71, 255};
    r.sound = r.vibration = r.lights = true;
    r.largeIcon = kLargeIcon;
    r.channel = "default";
    return r;
}

void NotificationManager::HandleNotificationScheduling() {
    CancelNotifications();
    for (const Notification& n : Notifications) ScheduleNotification(n);
}

// Cancels every identifier from 0 up to and including the last one handed out, so uniqueNoteID may
// only be reset after the loop. It is raised before each use, which makes 2 the first scheduled
// identifier.
void NotificationManager::CancelNotifications() {
    engine::INotificationService& service = Service();
    for (int id = 0; id <= uniqueNoteID; ++id) service.Cancel(id);
    service.ClearAll();
    uniqueNoteID = 1;
}

void NotificationManager::ScheduleNotification(const Notification& a_oNotification) {
    const ExternalFiles* settings = ExternalFiles::Instance();
    // Without an ExternalFiles instance the reminder is still scheduled; only an explicit "off"
    // stops it.
    if (settings && !settings->bNotification) return;
    // A delay past a signed 32-bit count of milliseconds (about 596.5 hours) would wrap to a
    // negative one and fire at once; such an entry is left out.
    const std::optional<int32_t> delay = DelayMs(a_oNotification.TimeInHoursFromClose);
    if (!delay) {
        TarnwickCore::DebugTools::Log("Notification \"" + a_oNotification.NotificationText + "\" is not scheduled: " +
                                          std::to_string(a_oNotification.TimeInHoursFromClose) +
                                          " hours is not a delay between 0 and 596 hours",
                                      "Warning");
        return;
    }
    uniqueNoteID += 1;
    Service().Schedule(Request(uniqueNoteID, *delay, a_oNotification.NotificationText, kMessage));
}

void NotificationManager::UI_NotificationTestImmediate() {
    engine::PlatformLog::Get().Info("Notification Sent");
    CancelNotifications();
    Service().Schedule(Request(99, 1000, "Title", "Long message text"));
}

bool NotificationManager::LoadContent(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // Parsing runs with exceptions off, so bad or empty input arrives here as a discarded value.
    // The object test has to come before value(), which throws on anything else. The old list is
    // cleared only after these checks, so a failed load leaves it as it was.
    if (j.is_discarded() || !j.is_object() || !j.value("Notifications", nlohmann::json()).is_array()) {
        TarnwickCore::DebugTools::Log("Could not read the notifications from " + a_sPath, "Warning");
        return false;
    }
    Notifications.clear();
    for (const nlohmann::json& e : j["Notifications"]) {
        if (!e.is_object()) continue;
        Notification n;
        n.NotificationText = e.value("NotificationText", std::string());
        n.TimeInHoursFromClose = e.value("TimeInHoursFromClose", 0.0f);
        Notifications.push_back(std::move(n));
    }
    return true;
}

} // namespace Verdane
