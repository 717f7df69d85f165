// Turns SDL events into the engine's input state: pointer in pixels with the origin at the
// bottom left, touches from finger events (SDL's touch-synthesised mouse events are dropped),
// wheel, keys with Escape (and the phone back button) as the back key, text, and the motion
// sensors where the platform has them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputState.h"

// SDL's own types, declared as SDL declares them, so that this header needs none of its headers.
union SDL_Event;
struct SDL_SensorEvent;
struct SDL_WindowEvent;
struct _SDL_Sensor;

namespace engine {

class SdlWindow;

struct PumpResult {
    bool quit = false;
    bool resized = false;
    bool contextLost = false;
    bool fullscreenToggled = false;
};

// Whether the player can see the window and is using it. Not visible: minimised, hidden, or the
// app in the background (a phone's home button); nothing needs drawing then.
struct WindowActivity {
    bool focused = true;
    bool visible = true;
};

// Window geometry the translation needs: window size in SDL coordinates and drawable pixels.
struct PointerSpace {
    int windowWidth = 1, windowHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
};

class SdlEventPump {
public:
    SdlEventPump();
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Drains SDL's queue into the input (call after InputState::NewFrame). The window may be
    // none (tests); it is resized and toggled through here.
    PumpResult Pump(InputState& input, SdlWindow* window);
    // One event; exposed so the translation can be tested without a display.
    void Handle(const SDL_Event& e, InputState& input, const PointerSpace& space, PumpResult& result);

    // Sleeps until an event arrives (left in the queue for Pump) or the time is up; true for an event.
    bool WaitForEvent(int timeoutMs);
    // As the window and lifecycle events read so far have left it.
    const WindowActivity& activity() const { return activity_; }

    static KeyCode MapKey(int32_t key); // an SDL_Keycode
    bool hasGyro() const { return gyro_ != nullptr; }

private:
    void OpenSensors();
    void OnSensor(const SDL_SensorEvent& e, InputState& input);
    void OnWindowEvent(const SDL_WindowEvent& e, PumpResult& result);

    _SDL_Sensor* gyro_ = nullptr;
    _SDL_Sensor* accel_ = nullptr;
    uint64_t lastGyroTicks_ = 0;
    Quaternion attitude_ = Quaternion::identity();
    bool sensorsInit_ = false;
    WindowActivity activity_;
};

} // namespace engine
