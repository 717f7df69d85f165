// Desktop answers: the version and identifier come from the build, the model from the firmware's
// product name where Linux exposes it, the operating system from uname.
#include "engine/platform/AppInfo.h"

#include "engine/serial/NetNumberFormat.h"

#include <fstream>
#include <sys/utsname.h>

#ifndef VERDANE_VERSION
// Fallback for a build that defines no version. A replacement must stay a decimal number, since
// VersionNumber() parses this text.
#define VERDANE_VERSION "1.4"
#endif
#ifndef VERDANE_APP_IDENTIFIER
#define VERDANE_APP_IDENTIFIER "com.verdane.bonsai"
#endif

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, because getline then leaves the line empty.
// MachineModel takes that as a missing value.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string MachineModel() {
    const std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (product.empty())
        return "Unknown";
    // An empty vendor is left out so that the model does not start with a space.
    return vendor.empty() ? product : vendor + " " + product;
}

std::string OperatingSystem() {
    utsname names{};
    if (::uname(&names) != 0)
        return "Unknown";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

} // namespace

bool IsMobile(PlatformKind kind) {
    return kind == PlatformKind::Android || kind == PlatformKind::IOS;
}

const char* PlatformKindName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::DesktopLinux:
        return "Linux";
    case PlatformKind::DesktopWindows:
        return "Windows";
    case PlatformKind::DesktopMacOS:
        return "macOS";
    case PlatformKind::Android:
        return "Android";
    case PlatformKind::IOS:
        return "iOS";
    case PlatformKind::WebGL:
        return "WebGL";
    case PlatformKind::Editor:
        return "Editor";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    // Without a default label, compilers can warn about a new kind that has no case.
    return "Unknown";
}

std::optional<float> IAppInfo::VersionNumber() const {
    // Goes through the virtual Version(), so each implementation gets the number that matches its
    // own text.
    return ParseFloat(Version());
}

// Model and operating system are read once here; later Device() calls copy the stored answers.
DesktopAppInfo::DesktopAppInfo() {
    device_.model = MachineModel();
    device_.operatingSystem = OperatingSystem();
}

std::string DesktopAppInfo::Version() const {
    return VERDANE_VERSION;
}

std::string DesktopAppInfo::Identifier() const {
    return VERDANE_APP_IDENTIFIER;
}

PlatformKind DesktopAppInfo::Platform() const {
#if defined(__ANDROID__)
    // Android is tested by name because it also runs on Linux and would otherwise fall to the last
    // branch.
    return PlatformKind::Android;
#elif defined(__APPLE__)
    return PlatformKind::DesktopMacOS;
#elif defined(_WIN32)
    return PlatformKind::DesktopWindows;
#else
    return PlatformKind::DesktopLinux;
#endif
}

void DesktopAppInfo::SetGraphicsDevice(std::string name, int memoryMB) {
    device_.graphicsDeviceName = std::move(name);
    device_.graphicsMemoryMB = memoryMB;
}

} // namespace engine
