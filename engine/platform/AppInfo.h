// What the game may ask about itself and the machine it runs on.
#pragma once

#include <optional>
#include <string>

namespace engine {

enum class PlatformKind { DesktopLinux, DesktopWindows, DesktopMacOS, Android, IOS, WebGL, Editor };

/// Android and iOS.
bool IsMobile(PlatformKind kind);
const char* PlatformKindName(PlatformKind kind);

struct DeviceInfo {
    std::string model;           // "Unknown" when the machine does not say
    std::string operatingSystem; // e.g. "Linux 6.1.0-18-amd64 x86_64"
    std::string graphicsDeviceName;
    int graphicsMemoryMB = 0;
};

/// The application's identity and environment. The version is a decimal number ("1.4") because saved
/// documents carry it and are read back as a number.
class IAppInfo {
  public:
    virtual ~IAppInfo() = default;
    virtual std::string Version() const = 0;
    virtual std::string Identifier() const = 0;
    virtual PlatformKind Platform() const = 0;
    virtual DeviceInfo Device() const = 0;

    /// The version read as a number; nullopt when it is not a decimal number.
    std::optional<float> VersionNumber() const;
};

/// This build on the machine it runs on. The graphics fields are filled in by the renderer once it
/// knows them (SetGraphicsDevice); until then they are empty.
class DesktopAppInfo final : public IAppInfo {
  public:
    DesktopAppInfo();

    std::string Version() const override;
    std::string Identifier() const override;
    PlatformKind Platform() const override;
    DeviceInfo Device() const override { return device_; }

    void SetGraphicsDevice(std::string name, int memoryMB);

  private:
    DeviceInfo device_;
};

/// Every answer set by the test.
class FixedAppInfo final : public IAppInfo {
  public:
    std::string Version() const override { return version; }
    std::string Identifier() const override { return identifier; }
    PlatformKind Platform() const override { return platform; }
    DeviceInfo Device() const override { return device; }

    std::string version = "1.4";
    std::string identifier = "com.verdane.test";
    PlatformKind platform = PlatformKind::DesktopLinux;
    DeviceInfo device{"Test Device", "Test OS 1.0", "Test GPU", 1024};
};

} // namespace engine
