/*
 * Turns the three forms of SendEvent into one event record and passes it through Forward, the
 * single place that decides whether it is sent.
 */
#include "capture/CustomAnalytics.h"

#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"

namespace Verdane {
namespace {

// The settings say whether events may leave, and their scene holds the service.
void Forward(engine::AnalyticsEvent a_oEvent) {
    ExternalFiles* settings = ExternalFiles::Instance();
    // A dropped event is silent: callers get no result, whether the settings are missing or mark a
    // development device.
    if (!settings || settings->bDevDevice) return;
    settings->scene()->Service<engine::PlatformServices>().analytics().CustomEvent(a_oEvent);
}

} // namespace

void CustomAnalytics::SendEvent(const std::string& a_sEventName) { Forward({a_sEventName, {}, std::nullopt}); }

void CustomAnalytics::SendEvent(const std::string& a_sEventName, engine::Vector3 a_vPosition) {
    Forward({a_sEventName, {}, a_vPosition});
}

void CustomAnalytics::SendEvent(const std::string& a_sEventName, const Parameters& a_oEventData) {
    Forward({a_sEventName, a_oEventData, std::nullopt});
}

} // namespace Verdane
