/*
 * Connects the scene's display options with the SDL window in both directions. BindDisplay gives
 * the options a callback that pushes mode, vsync and frame rate outward, while SyncWindowMode
 * copies the window's own mode back in. The callback holds scene and window by reference, so both
 * must outlive its last call.
 */
#include "DisplayBinding.h"

#ifdef VERDANE_HAVE_SDL

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/platform/PlatformLog.h"
#include "engine/scene/Scene.h"
#include "ui/DisplayOptions.h"

namespace VerdaneApp {

namespace {
constexpr int kFallbackRefreshRate = 60;
}

void BindDisplay(engine::Scene& scene, engine::SdlWindow& window) {
    Verdane::DisplayOptions& display = Verdane::DisplayOptions::Of(scene);
    display.fnApplyToWindow = [&scene, &window](const Verdane::DisplayValues& v) {
        window.SetMode(static_cast<int>(v.eWindowMode));
        window.SetVsync(v.bVsync);
        // A cap of 0 follows the display: a 144 Hz screen gives a target of 144, an unknown rate
        // (0 or less) gives 60.
        if (v.iFrameCap == 0) {
            const int hz = window.DisplayRefreshRate();
            scene.time().targetFrameRate = hz > 0 ? hz : kFallbackRefreshRate;
        }
        window.FillScreen(scene.screen());
    };
    display.Apply();
    engine::PlatformLog::Get().Info(std::string("Display: ") + Verdane::WindowModeName(display.Values().eWindowMode) +
                                    ", vsync " + (display.Values().bVsync ? "on" : "off") + ", " +
                                    std::to_string(scene.time().targetFrameRate) + " fps");
}

void SyncWindowMode(engine::Scene& scene, const engine::SdlWindow& window) {
    Verdane::DisplayOptions& display = Verdane::DisplayOptions::Of(scene);
    // Starts from the current values so that Set changes nothing but the mode.
    Verdane::DisplayValues v = display.Values();
    v.eWindowMode = static_cast<Verdane::WindowMode>(window.mode());
    display.Set(v);
}

} // namespace VerdaneApp

#endif
