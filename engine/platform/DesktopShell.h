// What a desktop offers the game beyond its data folder: the clipboard, opening a folder or file
// with the system's own handler, and the user's pictures folder. Phones share through their share
// sheet instead; a scene without a shell (tests, headless runs) gets one that does nothing.
#pragma once

#include <functional>
#include <string>

namespace engine {

class IDesktopShell {
  public:
    virtual ~IDesktopShell() = default;
    virtual bool SetClipboardText(const std::string& text) = 0;
    /// Opens the path with the program the user chose for it; false when none could be started.
    virtual bool OpenWithSystem(const std::string& path) = 0;
    /// An absolute folder for the user's pictures (it may not exist yet); empty when there is none.
    virtual std::string PicturesFolder() = 0;
};

/// Says no to everything: what a scene has until the application installs a real shell.
class NoDesktopShell final : public IDesktopShell {
  public:
    bool SetClipboardText(const std::string&) override { return false; }
    bool OpenWithSystem(const std::string&) override { return false; }
    std::string PicturesFolder() override { return {}; }
};

/// Linux and other XDG desktops: "xdg-open PATH" and "xdg-user-dir PICTURES" run with an argument
/// vector, never a shell; the clipboard is the window system's, handed in by the backend.
class XdgDesktopShell final : public IDesktopShell {
  public:
    using ClipboardWriter = std::function<bool(const std::string&)>;
    using EnvironmentLookup = std::function<std::string(const char* name)>;

    explicit XdgDesktopShell(ClipboardWriter clipboard = {});

    bool SetClipboardText(const std::string& text) override;
    bool OpenWithSystem(const std::string& path) override;
    /// What "xdg-user-dir PICTURES" prints, unless that is nothing or the home folder itself (its
    /// answer when no pictures folder is configured); then ~/Pictures. Asked once, then remembered.
    std::string PicturesFolder() override;

    /// The choice above from the tool's output and the home folder, for tests.
    static std::string ChoosePicturesFolder(const std::string& toolOutput, const std::string& home);

  private:
    ClipboardWriter clipboard_;
    std::string pictures_;
    bool asked_ = false;
};

} // namespace engine
