// The platform services of outreach on the desktop: reminders through the user's systemd, links
// through SDL, the remote message from an HTTPS address, usage events in a local file. Their
// addresses come from content/outreach/services.json, any key of which a "services.json" in the
// data folder overrides. Headless runs log reminders and links instead of sending them.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class IAnalytics;
class IFileSystem;
class INotificationService;
class IRemoteSettings;
class IUrlOpener;
class Scene;
} // namespace engine

namespace VerdaneApp {

struct OutreachConfig {
    std::string remoteMessageUrl;
    int remoteTimeoutMs = 5000;
    std::string analyticsUploadUrl;
    size_t analyticsMaxBytes = 256 * 1024;
    std::string webPage;
    std::string communityLink;
    std::string supportMail;
    float ratingPromptAfterTreeHours = 120.0f;
    /// "systemd" (the user's timers) or "log" (reminders only written to the log, for test runs).
    std::string notifications = "systemd";

    /// The content's values with the data folder's overrides.
    static OutreachConfig Read(const std::string& a_sContentDir, const engine::IFileSystem& a_files);
};

struct OutreachServices {
    std::unique_ptr<engine::INotificationService> notifications;
    std::unique_ptr<engine::IUrlOpener> urls;
    std::unique_ptr<engine::IRemoteSettings> remote;
    std::unique_ptr<engine::IAnalytics> analytics;
    ~OutreachServices();
};

/// Makes the services and installs them in the scene's platform; they must outlive the scene.
/// a_bWindow: SDL runs a window, so links can be opened.
std::unique_ptr<OutreachServices> InstallOutreachServices(engine::Scene& a_scene, const std::string& a_sContentDir,
                                                          const std::string& a_sDataRoot, bool a_bHeadless, bool a_bWindow);

} // namespace VerdaneApp
