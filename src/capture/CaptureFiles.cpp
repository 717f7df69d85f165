/*
 * Builds capture file names from a time and finds the folder they go in; a caller combines Now,
 * DataFolder and Join into a full path, checking for an empty folder first.
 */
#include "capture/CaptureFiles.h"

#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"

namespace Verdane::CaptureFiles {

std::string ScreenshotName(const engine::DateTime& a_dtNow) {
    return "Screenshot" + engine::FormatDate(a_dtNow, "yyyyMMddhhmmss") + ".png";
}

std::string GifName(const engine::DateTime& a_dtNow) { return "Gif" + engine::FormatDate(a_dtNow, "yyyyMMdd_HHmmss") + ".gif"; }

std::string TimeLapseName(const engine::DateTime& a_dtNow, const std::string& a_sExtension) {
    return "Timelapse" + engine::FormatDate(a_dtNow, "yyyyMMdd_HHmmss") + a_sExtension;
}

std::string DataFolder(engine::Scene& a_scene) {
    const std::string root = a_scene.Service<engine::PlatformServices>().files().FullPath("");
    // A leading slash marks a path on disk; anything else is reported as no folder.
    return !root.empty() && root.front() == '/' ? root : std::string();
}

engine::DateTime Now(engine::Scene& a_scene) { return a_scene.Service<engine::PlatformServices>().clock().Now(); }

std::string Join(const std::string& a_sFolder, const std::string& a_sName) {
    if (a_sFolder.empty()) return a_sName;
    // Adds a slash only where the folder lacks one: "/a" and "/a/" both give "/a/x.gif".
    return a_sFolder.back() == '/' ? a_sFolder + a_sName : a_sFolder + "/" + a_sName;
}

} // namespace Verdane::CaptureFiles
