// Names and places of the captures: screenshots and GIFs in the data folder, named by the local
// time of the capture, and where on this machine a finished file can be written directly.
#pragma once

#include <string>

#include "engine/serial/DateFormat.h"

namespace engine {
class Scene;
}

namespace Verdane::CaptureFiles {

/// "Screenshot" + "yyyyMMddhhmmss" (hour on the 12-hour clock, no marker) + ".png".
std::string ScreenshotName(const engine::DateTime& a_dtNow);
/// "Gif" + "yyyyMMdd_HHmmss" + ".gif".
std::string GifName(const engine::DateTime& a_dtNow);
/// "Timelapse" + "yyyyMMdd_HHmmss" + a_sExtension (".gif", ".png").
std::string TimeLapseName(const engine::DateTime& a_dtNow, const std::string& a_sExtension);

/// The scene's data folder as a path of this machine, or empty when its files live elsewhere
/// (a test's memory): captures are streamed and linked in place, which only a real folder allows.
std::string DataFolder(engine::Scene& a_scene);
/// The local time of the scene's clock.
engine::DateTime Now(engine::Scene& a_scene);
/// a_sFolder + "/" + a_sName.
std::string Join(const std::string& a_sFolder, const std::string& a_sName);

} // namespace Verdane::CaptureFiles
