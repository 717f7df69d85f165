// The desktop's display choices: window mode, vertical sync, the frame-rate cap and the size of the
// interface. They take effect at once (the window through the hook the game installs, the interface
// scale on every canvas of the scene) and are kept in a small JSON file of our own beside the
// settings, so settings.bns keeps its layout. A per-scene service: DisplayOptions::Of(scene).
#pragma once

#include <functional>
#include <string>

#include "engine/render/RenderWorld.h"

namespace engine {
class IFileSystem;
class Scene;
} // namespace engine

namespace Verdane {

enum class WindowMode { Windowed = 0, Borderless = 1, Fullscreen = 2 };

struct DisplayValues {
    WindowMode eWindowMode = WindowMode::Windowed;
    bool bVsync = true;
    int iFrameCap = 30; // 30, 60, or 0 for the display's own rate
    int iInterfaceScale = 100; // percent, 75..200
    /// How edges are smoothed (the renderer's own choice by default; see engine::AntiAliasing).
    engine::AntiAliasing eAntiAliasing = engine::AntiAliasing::Automatic;
    bool operator==(const DisplayValues&) const = default;
};

class DisplayOptions {
public:
    static constexpr const char* kFileName = "display.json";
    static constexpr int kMinScale = 75;
    static constexpr int kMaxScale = 200;

    explicit DisplayOptions(engine::Scene& a_scene) : oScene(a_scene) {}
    static DisplayOptions& Of(engine::Scene& a_scene);

    const DisplayValues& Values() const { return oValues; }
    /// Clamps what it is given to the choices offered, applies it and writes the file of the
    /// scene's data folder.
    void Set(const DisplayValues& a_values);
    /// Re-applies the current values (after a window was opened, or canvases were made).
    void Apply();

    /// Reads the file when there is one, keeping the defaults for what it lacks or spoils.
    void Load(const engine::IFileSystem& a_files);
    std::string ToJsonText() const;
    static DisplayValues Sanitised(DisplayValues a_values);

    /// What the window does with the values (mode, vsync, frame pacing); installed by the game.
    std::function<void(const DisplayValues&)> fnApplyToWindow;

private:
    void ApplyInterfaceScale();

    engine::Scene& oScene;
    DisplayValues oValues;
};

const char* WindowModeName(WindowMode a_eMode);
/// "auto", "off", "edge" or "msaa", as the file and the command line name them.
const char* AntiAliasingName(engine::AntiAliasing a_eMode);
/// The mode of such a name; false for any other text.
bool AntiAliasingFromName(const std::string& a_sName, engine::AntiAliasing& a_eOut);

} // namespace Verdane
