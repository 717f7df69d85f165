// The game window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 where core is not offered,
// or first when asked),
// 4x MSAA when the driver has it, vsync, high-DPI drawable and a fullscreen toggle.
// With SDL_VIDEODRIVER=offscreen it renders through EGL without a display.
#pragma once

#include <string>

struct SDL_Window;

namespace engine {

struct Screen;

struct WindowSettings {
    std::string title = "Verdane";
    int width = 1280, height = 720;
    bool msaa = false; // a multisampled window; the render device smooths edges its own way (see GlAntiAliasing)
    bool vsync = true;
    bool fullscreen = false;
    bool preferGles = false; // GLES 3.0 first (the phone path on a desktop), core 3.3 after
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with error() filled when no window or context could be made.
    bool Open(const WindowSettings& settings);
    void Close();
    void Swap();
    void ToggleFullscreen();
    // 0 a window, 1 borderless fullscreen at the desktop's resolution, 2 exclusive fullscreen.
    void SetMode(int mode);
    int mode() const { return mode_; }
    void SetVsync(bool on);
    // Refresh rate of the window's display in Hz; 0 when the driver does not say.
    int DisplayRefreshRate() const;

    // Drawable size in pixels (larger than the window size on high-DPI screens).
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    // Pixels per window coordinate, to scale mouse positions.
    float pixelScaleX() const;
    float pixelScaleY() const;
    // Re-reads the sizes after a resize; true when the drawable size changed.
    bool RefreshSize();
    // Writes size, dpi and fullscreen into the scene's screen.
    void FillScreen(Screen& screen) const;

    bool gles() const { return gles_; }
    int samples() const { return samples_; }
    const std::string& error() const { return error_; }
    const std::string& glDescription() const { return glInfo_; }
    // The graphics device's name as the driver gives it, and its memory where the driver says
    // (0 when it does not).
    const std::string& glRenderer() const { return renderer_; }
    int graphicsMemoryMB() const { return memoryMB_; }
    SDL_Window* handle() const { return window_; }

private:
    bool TryCreate(const WindowSettings& s, bool gles, int samples);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    bool gles_ = false;
    bool fullscreen_ = false;
    int mode_ = 0;
    int samples_ = 0;
    float dpi_ = 96.0f;
    std::string error_;
    std::string glInfo_;
    std::string renderer_;
    int memoryMB_ = 0;
};

} // namespace engine
