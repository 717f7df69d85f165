// The platform services one scene uses: data-folder files, the wall clock, the app's identity, the
// desktop's clipboard, opener and pictures folder, local notifications, opening links, remote
// settings and analytics. Reached with scene.Service<PlatformServices>(); a fresh scene gets
// test-friendly doubles (files in memory, a clock that stands still, services that only record),
// and the application installs the desktop ones.
#pragma once

#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DesktopShell.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

class Scene;

class PlatformServices {
  public:
    explicit PlatformServices(Scene&);

    IFileSystem& files() { return *files_; }
    IClock& clock() { return *clock_; }
    IAppInfo& app() { return *app_; }
    IDesktopShell& shell() { return *shell_; }
    INotificationService& notifications() { return *notifications_; }
    IUrlOpener& urls() { return *urls_; }
    IRemoteSettings& remoteSettings() { return *remote_; }
    IAnalytics& analytics() { return *analytics_; }

    // The services stay owned by whoever made them and must outlive the scene.
    void SetFiles(IFileSystem* f) { files_ = f ? f : ownFiles_.get(); }
    void SetClock(IClock* c) { clock_ = c ? c : ownClock_.get(); }
    void SetApp(IAppInfo* a) { app_ = a ? a : ownApp_.get(); }
    void SetShell(IDesktopShell* s) { shell_ = s ? s : &noShell_; }
    void SetNotifications(INotificationService* n) { notifications_ = n ? n : ownNotifications_.get(); }
    void SetUrls(IUrlOpener* u) { urls_ = u ? u : ownUrls_.get(); }
    void SetRemoteSettings(IRemoteSettings* r) { remote_ = r ? r : ownRemote_.get(); }
    void SetAnalytics(IAnalytics* a) { analytics_ = a ? a : ownAnalytics_.get(); }

    // The doubles a fresh scene starts with, for tests to inspect.
    RecordingNotificationService& ownNotifications() { return *ownNotifications_; }
    RecordingUrlOpener& ownUrls() { return *ownUrls_; }
    ManualRemoteSettings& ownRemoteSettings() { return *ownRemote_; }
    RecordingAnalytics& ownAnalytics() { return *ownAnalytics_; }

  private:
    std::unique_ptr<IFileSystem> ownFiles_;
    std::unique_ptr<IClock> ownClock_;
    std::unique_ptr<IAppInfo> ownApp_;
    std::unique_ptr<RecordingNotificationService> ownNotifications_;
    std::unique_ptr<RecordingUrlOpener> ownUrls_;
    std::unique_ptr<ManualRemoteSettings> ownRemote_;
    std::unique_ptr<RecordingAnalytics> ownAnalytics_;
    IFileSystem* files_;
    IClock* clock_;
    IAppInfo* app_;
    NoDesktopShell noShell_;
    IDesktopShell* shell_ = &noShell_;
    INotificationService* notifications_;
    IUrlOpener* urls_;
    IRemoteSettings* remote_;
    IAnalytics* analytics_;
};

} // namespace engine
