// The platform services one scene uses: data-folder files, the wall clock, the app's identity and the
// desktop's clipboard, opener and pictures folder.
// Reached with scene.Service<PlatformServices>(); a fresh scene gets test-friendly doubles (files
// in memory, a clock that stands still), and the application installs the desktop ones.
#pragma once

#include <memory>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DesktopShell.h"
#include "engine/platform/FileSystem.h"

namespace engine {

class Scene;

class PlatformServices {
  public:
    explicit PlatformServices(Scene&);

    IFileSystem& files() { return *files_; }
    IClock& clock() { return *clock_; }
    IAppInfo& app() { return *app_; }
    IDesktopShell& shell() { return *shell_; }

    // The services stay owned by whoever made them and must outlive the scene.
    void SetFiles(IFileSystem* f) { files_ = f ? f : ownFiles_.get(); }
    void SetClock(IClock* c) { clock_ = c ? c : ownClock_.get(); }
    void SetApp(IAppInfo* a) { app_ = a ? a : ownApp_.get(); }
    void SetShell(IDesktopShell* s) { shell_ = s ? s : &noShell_; }

  private:
    std::unique_ptr<IFileSystem> ownFiles_;
    std::unique_ptr<IClock> ownClock_;
    std::unique_ptr<IAppInfo> ownApp_;
    IFileSystem* files_;
    IClock* clock_;
    IAppInfo* app_;
    NoDesktopShell noShell_;
    IDesktopShell* shell_ = &noShell_;
};

} // namespace engine
