/*
 * Holds a scene's display values, applies them to the canvases, the frame timing, the renderer and
 * the window, and keeps them as JSON. Set limits the values, stores and applies them, and writes
 * the file only if something differs. Load just replaces the stored values, so Apply has to follow
 * before they take effect. The name conversions here serve both writing and reading.
 */
#include "ui/DisplayOptions.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"

namespace Verdane {

namespace {
constexpr float kMinCanvasShortSide = 540.0f;

// Compares against what WindowModeName returns, so writing and reading share one spelling. An
// unknown name gives the default passed in, which in Load is the current mode.
WindowMode ModeFromName(const std::string& a_sName, WindowMode a_eDefault) {
    for (WindowMode m : {WindowMode::Windowed, WindowMode::Borderless, WindowMode::Fullscreen})
        if (a_sName == WindowModeName(m)) return m;
    return a_eDefault;
}
} // namespace

const char* WindowModeName(WindowMode a_eMode) {
    switch (a_eMode) {
    case WindowMode::Borderless: return "borderless";
    case WindowMode::Fullscreen: return "fullscreen";
    case WindowMode::Windowed: break;
    }
    // Placed after the switch so that a value outside the enum still gets a name.
    return "windowed";
}

namespace {
// Used in both directions: one row makes a mode both writable and readable.
constexpr std::pair<engine::AntiAliasing, const char*> kAntiAliasingNames[] = {
    {engine::AntiAliasing::Automatic, "auto"},
    {engine::AntiAliasing::Off, "off"},
    {engine::AntiAliasing::EdgeFilter, "edge"},
    {engine::AntiAliasing::Multisample, "msaa"}};
} // namespace

const char* AntiAliasingName(engine::AntiAliasing a_eMode) {
    for (const auto& [mode, name] : kAntiAliasingNames)
        if (mode == a_eMode) return name;
    return "auto";
}

// a_eOut is left alone when the name is unknown. Load relies on this to keep the current mode, as
// it does not look at the result.
bool AntiAliasingFromName(const std::string& a_sName, engine::AntiAliasing& a_eOut) {
    for (const auto& [mode, name] : kAntiAliasingNames)
        if (a_sName == name) {
            a_eOut = mode;
            return true;
        }
    return false;
}

DisplayOptions& DisplayOptions::Of(engine::Scene& a_scene) { return a_scene.Service<DisplayOptions>(); }

DisplayValues DisplayOptions::Sanitised(DisplayValues v) {
    // Zero stays zero, and any other rate not offered becomes 30: 45, 144 and -1 all end there.
    if (v.iFrameCap != 30 && v.iFrameCap != 60) v.iFrameCap = v.iFrameCap == 0 ? 0 : 30;
    v.iInterfaceScale = std::clamp(v.iInterfaceScale, kMinScale, kMaxScale);
    return v;
}

void DisplayOptions::Set(const DisplayValues& a_values) {
    const DisplayValues v = Sanitised(a_values);
    // Compared after limiting, so asking for 250 percent when 200 is stored counts as no change.
    const bool changed = !(v == oValues);
    oValues = v;
    // Runs even when nothing changed; only the file write is skipped.
    Apply();
    if (!changed) return;
    if (!oScene.Service<engine::PlatformServices>().files().WriteAllText(kFileName, ToJsonText()))
        TarnwickCore::DebugTools::Log(std::string("Could not write ") + kFileName, "Display");
}

void DisplayOptions::Apply() {
    ApplyInterfaceScale();
    // A cap of 0 is not a rate to aim for, so it is not set as one; the window hook still receives
    // it.
    if (oValues.iFrameCap > 0) oScene.time().targetFrameRate = oValues.iFrameCap;
    oScene.Service<engine::RenderWorld>().settings.antiAliasing = oValues.eAntiAliasing;
    if (fnApplyToWindow) fnApplyToWindow(oValues);
}

void DisplayOptions::ApplyInterfaceScale() {
    for (engine::CanvasScaler* s : oScene.FindObjectsOfType<engine::CanvasScaler>(true)) {
        // Percent becomes a factor: 75 gives 0.75.
        s->userScale = oValues.iInterfaceScale / 100.0f;
        s->minShortSide = kMinCanvasShortSide;
    }
}

std::string DisplayOptions::ToJsonText() const {
    nlohmann::json j{{"version", 1},
                     {"windowMode", WindowModeName(oValues.eWindowMode)},
                     {"vsync", oValues.bVsync},
                     {"frameCap", oValues.iFrameCap},
                     {"interfaceScale", oValues.iInterfaceScale},
                     {"antiAliasing", AntiAliasingName(oValues.eAntiAliasing)}};
    return j.dump(2) + "\n";
}

void DisplayOptions::Load(const engine::IFileSystem& a_files) {
    if (!a_files.Exists(kFileName)) return;
    std::optional<std::string> text = a_files.ReadAllText(kFileName);
    // The last argument turns exceptions off, so malformed text yields a discarded value. A failed
    // read yields null. Neither is an object, so both end in the check below.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        TarnwickCore::DebugTools::Log(std::string("Could not read ") + kFileName + "; keeping the default display", "Display");
        return;
    }
    // Each entry is taken only if it is present and of the right type, so one bad entry does not
    // cost the others.
    DisplayValues v = oValues;
    if (j.contains("windowMode") && j["windowMode"].is_string()) v.eWindowMode = ModeFromName(j["windowMode"], v.eWindowMode);
    if (j.contains("vsync") && j["vsync"].is_boolean()) v.bVsync = j["vsync"].get<bool>();
    if (j.contains("frameCap") && j["frameCap"].is_number_integer()) v.iFrameCap = j["frameCap"].get<int>();
    if (j.contains("interfaceScale") && j["interfaceScale"].is_number()) v.iInterfaceScale = j["interfaceScale"].get<int>();
    if (j.contains("antiAliasing") && j["antiAliasing"].is_string()) AntiAliasingFromName(j["antiAliasing"], v.eAntiAliasing);
    // Numbers from the file meet the same limits as in Set: a scale of 500 becomes 200.
    oValues = Sanitised(v);
}

} // namespace Verdane
