/*
 * Reads the outreach settings and makes the notification, link, remote settings and analytics
 * services from them. The content's services.json is merged first and the data folder's second, so
 * a valid value in the latter wins. The returned struct owns the services while the platform gets
 * raw pointers, so the caller must keep the struct for as long as the platform may use them.
 */
#include "OutreachServices.h"

#include <fstream>

#include "engine/platform/Analytics.h"
#include "engine/platform/HttpRemoteSettings.h"
#include "engine/platform/LocalEventLog.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PlatformLog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SystemdNotifications.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Scene.h"

#ifdef VERDANE_HAVE_SDL
#include "engine/backend/sdl/SdlUrlOpener.h"
#endif

namespace VerdaneApp {

using nlohmann::json;

namespace {

// Overwrites a field only when its key is present with the expected type. A "remoteTimeoutMs"
// written as the string "3000", for example, leaves the 5000 in place.
void Merge(OutreachConfig& c, const json& j) {
    if (!j.is_object()) return;
    auto text = [&j](const char* key, std::string& out) {
        if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
    };
    text("remoteMessageUrl", c.remoteMessageUrl);
    text("analyticsUploadUrl", c.analyticsUploadUrl);
    text("webPage", c.webPage);
    text("communityLink", c.communityLink);
    text("supportMail", c.supportMail);
    text("notifications", c.notifications);
    if (j.contains("remoteTimeoutMs") && j["remoteTimeoutMs"].is_number_integer()) c.remoteTimeoutMs = j["remoteTimeoutMs"].get<int>();
    // The parser stores only non-negative integers as unsigned, so -1 is turned down here and
    // cannot become a huge size_t.
    if (j.contains("analyticsMaxBytes") && j["analyticsMaxBytes"].is_number_unsigned())
        c.analyticsMaxBytes = j["analyticsMaxBytes"].get<size_t>();
    if (j.contains("ratingPromptAfterTreeHours") && j["ratingPromptAfterTreeHours"].is_number())
        c.ratingPromptAfterTreeHours = j["ratingPromptAfterTreeHours"].get<float>();
}

} // namespace

OutreachConfig OutreachConfig::Read(const std::string& a_sContentDir, const engine::IFileSystem& a_files) {
    OutreachConfig c;
    std::ifstream in(a_sContentDir + "/outreach/services.json");
    // With exceptions off, a missing or malformed file gives a discarded value. Merge ignores it
    // and the struct's defaults remain.
    Merge(c, json::parse(in, nullptr, false));
    if (!a_files.Exists("services.json")) return c;
    const std::optional<std::string> local = a_files.ReadAllText("services.json");
    // A file that exists but cannot be read becomes a null value, which leads to the same warning
    // as malformed JSON.
    const json overrides = local ? json::parse(*local, nullptr, false) : json();
    if (!overrides.is_object()) engine::PlatformLog::Get().Warning("services.json in the data folder is not a JSON object; ignored");
    Merge(c, overrides);
    return c;
}

// Defined here because the header only forward-declares the interfaces, and unique_ptr needs the
// complete types to delete them.
OutreachServices::~OutreachServices() = default;

std::unique_ptr<OutreachServices> InstallOutreachServices(engine::Scene& a_scene, const std::string& a_sContentDir,
                                                          const std::string& a_sDataRoot, bool a_bHeadless, bool a_bWindow) {
    engine::PlatformServices& platform = a_scene.Service<engine::PlatformServices>();
    const OutreachConfig config = OutreachConfig::Read(a_sContentDir, platform.files());
    auto s = std::make_unique<OutreachServices>();
    // A headless run (tests, captures) must never put reminders on the desktop of whoever runs it.
    if (a_bHeadless || config.notifications == "log") s->notifications = std::make_unique<engine::LoggedNotifications>();
    else s->notifications = std::make_unique<engine::SystemdNotifications>();
#ifdef VERDANE_HAVE_SDL
    // Without a window, or in a headless run, urls stays null and the logging opener below takes
    // its place.
    if (a_bWindow && !a_bHeadless) s->urls = std::make_unique<engine::SdlUrlOpener>();
#else
    (void)a_bWindow;
#endif
    if (!s->urls) s->urls = std::make_unique<engine::LoggedUrlOpener>();
    engine::RemoteSettingsConfig remote;
    remote.url = config.remoteMessageUrl;
    remote.timeoutMs = config.remoteTimeoutMs;
    s->remote = std::make_unique<engine::HttpRemoteSettings>(platform.files(), remote);
    engine::EventLogConfig events;
    events.folder = a_sDataRoot;
    events.maxBytes = config.analyticsMaxBytes;
    events.uploadUrl = config.analyticsUploadUrl;
    events.version = platform.app().Version();
    events.platform = engine::PlatformKindName(platform.app().Platform());
    s->analytics = std::make_unique<engine::LocalEventLog>(events);
    // Returning s moves only the outer pointer. The services stay where they are on the heap, so
    // these addresses remain valid.
    platform.SetNotifications(s->notifications.get());
    platform.SetUrls(s->urls.get());
    platform.SetRemoteSettings(s->remote.get());
    platform.SetAnalytics(s->analytics.get());
    return s;
}

} // namespace VerdaneApp
