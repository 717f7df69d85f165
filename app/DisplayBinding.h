// Ties the display options to the game window: mode, vertical sync and the frame-rate cap (the
// display's own rate when asked for), and keeps the options right when F11 changes the mode.
#pragma once

namespace engine {
class Scene;
class SdlWindow;
} // namespace engine

namespace VerdaneApp {

void BindDisplay(engine::Scene& a_scene, engine::SdlWindow& a_window);
/// After the window's own fullscreen key: the options take the window's new mode.
void SyncWindowMode(engine::Scene& a_scene, const engine::SdlWindow& a_window);

} // namespace VerdaneApp
