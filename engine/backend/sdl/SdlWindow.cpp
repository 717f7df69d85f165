/*
 * Opens the window together with its GL context and keeps track of mode, sizes and driver details.
 * Open tries several context kinds through TryCreate, makes the first that works current, and only
 * then sets vsync and queries the driver. Later mode changes go through SetMode, and RefreshSize
 * updates the stored sizes that the scale, drawable and screen values are read from.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/scene/Screen.h"

namespace engine {

SdlWindow::~SdlWindow() { Close(); }

// One attempt at a window and context pair. The attributes must be set before the window is
// created, because SDL picks the pixel format then, so each attempt makes its own window.
bool SdlWindow::TryCreate(const WindowSettings& s, bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    // The window goes too, so a failed attempt leaves nothing behind for the next one to leak.
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    gles_ = gles;
    samples_ = 0;
    // The driver may grant a different count from the one asked for, so the real one is read back.
    if (samples > 0) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    return true;
}

bool SdlWindow::Open(const WindowSettings& s) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Core first, then GLES (phones, some embedded drivers), or the other way round when asked;
    // each with MSAA, then without.
    const int msaa = s.msaa ? 4 : 0;
    const bool first = s.preferGles;
    // With msaa on and preferGles off the order is core 4x, core plain, GLES 4x, GLES plain. With
    // msaa off the sample count is already 0, so the plain retries are skipped.
    bool ok = TryCreate(s, first, msaa) || (msaa && TryCreate(s, first, 0)) || TryCreate(s, !first, msaa) ||
              (msaa && TryCreate(s, !first, 0));
    if (!ok) {
        error_ = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
        return false;
    }
    // The swap interval and the GL queries below act on the current context.
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync first, then plain vsync; neither is fatal.
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    // GLES 3.0 has no such switch.
    if (samples_ > 0 && !gles_) glEnable(GL_MULTISAMPLE);
    fullscreen_ = s.fullscreen;
    mode_ = s.fullscreen ? 1 : 0;
    float ddpi = 0;
    // If the display gives no usable figure, the default of 96 stays.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi_ = ddpi;
    renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glInfo_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " | " + renderer_ + " | MSAA " +
              std::to_string(samples_);
    // Only some drivers tell their memory (NVIDIA's dedicated memory, in kilobytes).
    if (!gles_ && epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kb);
        // Kilobytes to megabytes: 8388608 becomes 8192.
        memoryMB_ = kb / 1024;
    }
    RefreshSize();
    return true;
}

// The context goes before the window it was made for. Clearing both pointers lets the destructor
// call this again after an explicit Close.
void SdlWindow::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Either fullscreen mode returns to a window; a window goes to borderless, not exclusive.
void SdlWindow::ToggleFullscreen() { SetMode(fullscreen_ ? 0 : 1); }

void SdlWindow::SetMode(int mode) {
    if (!window_ || mode == mode_) return;
    if (mode == 2) {
        // Exclusive fullscreen at the display's own mode, so nothing is rescaled.
        SDL_DisplayMode dm;
        // SDL uses the window's display mode when it enters exclusive fullscreen, so this comes
        // before the switch.
        if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &dm) == 0) SDL_SetWindowDisplayMode(window_, &dm);
    }
    const Uint32 flags = mode == 1 ? SDL_WINDOW_FULLSCREEN_DESKTOP : (mode == 2 ? SDL_WINDOW_FULLSCREEN : 0);
    // On failure mode_ and fullscreen_ keep describing the state the window is still in.
    if (SDL_SetWindowFullscreen(window_, flags) != 0) return;
    mode_ = mode;
    fullscreen_ = mode != 0;
    RefreshSize();
}

void SdlWindow::SetVsync(bool on) {
    if (!window_) return;
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Not every driver accepts adaptive vsync (-1), so a refusal falls back to plain vsync.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

int SdlWindow::DisplayRefreshRate() const {
    SDL_DisplayMode dm;
    if (!window_ || SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &dm) != 0) return 0;
    return dm.refresh_rate;
}

// Compares against the sizes from the previous call. If a 1280x720 window reports a 0x0 drawable,
// 1280x720 is used, and both are at least 1.
bool SdlWindow::RefreshSize() {
    if (!window_) return false;
    int oldW = drawW_, oldH = drawH_;
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    // A minimised window reports zero; keep drawing into something valid.
    if (drawW_ <= 0 || drawH_ <= 0) {
        drawW_ = std::max(1, winW_);
        drawH_ = std::max(1, winH_);
    }
    return drawW_ != oldW || drawH_ != oldH;
}

// A 2560-pixel drawable on a 1280-wide window gives 2; before any size is known the scale is 1.
float SdlWindow::pixelScaleX() const { return winW_ > 0 ? static_cast<float>(drawW_) / winW_ : 1.0f; }
float SdlWindow::pixelScaleY() const { return winH_ > 0 ? static_cast<float>(drawH_) / winH_ : 1.0f; }

void SdlWindow::FillScreen(Screen& screen) const {
    screen.width = drawW_;
    screen.height = drawH_;
    // Scaled to drawable pixels: 96 at a scale of 2 becomes 192.
    screen.dpi = dpi_ * pixelScaleX();
    screen.fullScreen = fullscreen_;
}

} // namespace engine
