/*
 * Translates SDL's event queue into input state and a per-pump result. Pump reads the window
 * geometry once, passes each queued event through Handle, and only then applies fullscreen and
 * size changes to the window. Focus, visibility and the gyro attitude live in the object and carry
 * over between pumps, while the result starts fresh each time. Motion sensors are opened at
 * construction and reach the input through the same queue.
 */
#include "engine/backend/sdl/SdlEventPump.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <type_traits>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/math/Mathf.h"

namespace engine {

// The header declares MapKey with int32_t and the definition below uses SDL_Keycode; they match
// only while both are the same type.
static_assert(std::is_same_v<SDL_Keycode, int32_t>);

namespace {

// Scales to drawable pixels and flips y. In an 800x600 window with a 1600x1200 drawable, (10, 0)
// becomes (20, 1198) and the bottom row, 599, becomes 0. The floor of 1 avoids dividing by a zero
// window size.
Vector2 MouseToPixels(int x, int y, const PointerSpace& s) {
    float sx = static_cast<float>(s.pixelWidth) / std::max(1, s.windowWidth);
    float sy = static_cast<float>(s.pixelHeight) / std::max(1, s.windowHeight);
    return {x * sx, (s.windowHeight - 1 - y) * sy};
}

// Finger positions arrive as fractions of the window, so no window size is needed: y = 0.25 on
// 1200 pixels gives 900 from the bottom.
Vector2 FingerToPixels(float x, float y, const PointerSpace& s) {
    return {x * s.pixelWidth, (1.0f - y) * s.pixelHeight};
}

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2. Other
// buttons give -1, which Handle ignores.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

SdlEventPump::SdlEventPump() { OpenSensors(); }

// Sensors are closed before their subsystem, which is released only if OpenSensors managed to
// start it, since SDL counts starts and quits.
SdlEventPump::~SdlEventPump() {
    if (gyro_) SDL_SensorClose(gyro_);
    if (accel_) SDL_SensorClose(accel_);
    if (sensorsInit_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// Keeps the first sensor of each kind that opens. If the subsystem does not start, both pointers
// stay null and OnSensor ignores its events.
void SdlEventPump::OpenSensors() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    sensorsInit_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        SDL_SensorType t = SDL_SensorGetDeviceType(i);
        if (t == SDL_SENSOR_GYRO && !gyro_) gyro_ = SDL_SensorOpen(i);
        if (t == SDL_SENSOR_ACCEL && !accel_) accel_ = SDL_SensorOpen(i);
    }
}

KeyCode SdlEventPump::MapKey(SDL_Keycode k) {
    // These three ranges count from their first key, so C is A + 2; the matching KeyCode entries
    // must stay consecutive and in order.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape; // the phone's back button is the back key
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    // SDL reports the key without its shift, so where plus is typed as Shift and equals it arrives
    // as SDLK_EQUALS.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_COMMA: return KeyCode::Comma;
    default: return KeyCode::None;
    }
}

void SdlEventPump::OnSensor(const SDL_SensorEvent& e, InputState& input) {
    if (gyro_ && e.which == SDL_SensorGetInstanceID(gyro_)) {
        // Rates in rad/s: integrate into an attitude, as the game reads an attitude.
        Uint64 now = SDL_GetTicks64();
        // The first reading has no earlier time to measure from, so it gives 0 and turns nothing.
        float dt = lastGyroTicks_ ? (now - lastGyroTicks_) / 1000.0f : 0.0f;
        lastGyroTicks_ = now;
        Vector3 w{e.data[0], e.data[1], e.data[2]};
        float rate = w.Magnitude();
        // A near-zero rate has no usable axis to divide out, and after a gap of half a second or
        // more the current rate says little about the time missed. Otherwise the turn is rate
        // times time: 1 rad/s over 0.02 s is about 1.15 degrees, applied on the right because the
        // rates are about the device's own axes.
        if (rate > 1e-6f && dt > 0.0f && dt < 0.5f)
            attitude_ = attitude_ * Quaternion::AngleAxis(rate * dt * Mathf::Rad2Deg, w * (1.0f / rate));
        input.SetGyroAttitude(attitude_);
        input.SetGyroEnabled(true);
        return;
    }
    if (accel_ && e.which == SDL_SensorGetInstanceID(accel_)) {
        // SDL reports m/s² including gravity as a reaction (+y upright); the game expects
        // multiples of g pointing with gravity.
        const float g = SDL_STANDARD_GRAVITY;
        // A device held upright and still reads about +9.81 on y, which becomes -1.
        input.SetAcceleration({-e.data[0] / g, -e.data[1] / g, -e.data[2] / g});
    }
}

// Size changes go into this pump's result, while focus and visibility persist in activity_ until
// an opposite event arrives.
void SdlEventPump::OnWindowEvent(const SDL_WindowEvent& e, PumpResult& r) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: r.resized = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: activity_.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: activity_.focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: activity_.visible = false; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED: activity_.visible = true; break;
    default: break;
    }
}

bool SdlEventPump::WaitForEvent(int timeoutMs) { return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1; }

void SdlEventPump::Handle(const SDL_Event& e, InputState& input, const PointerSpace& s, PumpResult& r) {
    switch (e.type) {
    case SDL_QUIT: r.quit = true; break;
    case SDL_WINDOWEVENT: OnWindowEvent(e.window, r); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: activity_.visible = false; break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: activity_.visible = true; break;
    case SDL_RENDER_DEVICE_RESET: r.contextLost = true; break;
    case SDL_MOUSEMOTION:
        // The same finger also arrives as finger events, so keeping its mouse copy would count it
        // twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.SetMousePosition(MouseToPixels(e.motion.x, e.motion.y, s));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The position goes in before the button, so a press lands where it happened even without
        // a motion event first.
        input.SetMousePosition(MouseToPixels(e.button.x, e.button.y, s));
        int b = MouseButtonIndex(e.button.button);
        if (b >= 0) input.SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float y = e.wheel.preciseY;
        // A flipped wheel reports reversed values; negating them gives the same sign for both
        // settings.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        input.AddWheel(y);
        break;
    }
    case SDL_FINGERDOWN: input.TouchDown(static_cast<long long>(e.tfinger.fingerId), FingerToPixels(e.tfinger.x, e.tfinger.y, s)); break;
    case SDL_FINGERMOTION: input.TouchMove(static_cast<long long>(e.tfinger.fingerId), FingerToPixels(e.tfinger.x, e.tfinger.y, s)); break;
    case SDL_FINGERUP: input.TouchUp(static_cast<long long>(e.tfinger.fingerId), FingerToPixels(e.tfinger.x, e.tfinger.y, s)); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Held keys repeat their down event; dropping repeats here also keeps a held F11 from
        // toggling again and again.
        if (down && e.key.repeat) break;
        SDL_Keycode k = e.key.keysym.sym;
        if (down && (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) r.fullscreenToggled = true;
        // The fullscreen shortcuts still reach the input as keys, and unmapped ones arrive as
        // KeyCode::None.
        input.SetKey(MapKey(k), down);
        break;
    }
    case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
    case SDL_SENSORUPDATE: OnSensor(e.sensor, input); break;
    default: break;
    }
}

// Without a window the geometry stays at 1x1 and the events are still handled.
PumpResult SdlEventPump::Pump(InputState& input, SdlWindow* window) {
    PumpResult r;
    PointerSpace s;
    if (window && window->handle()) {
        SDL_GetWindowSize(window->handle(), &s.windowWidth, &s.windowHeight);
        s.pixelWidth = window->drawableWidth();
        s.pixelHeight = window->drawableHeight();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input, s, r);
    if (!window) return r;
    if (r.fullscreenToggled) window->ToggleFullscreen();
    // RefreshSize comes first in the expression so that it runs even when resized is already true;
    // a resize event keeps the flag set either way.
    if (r.resized || r.fullscreenToggled) r.resized = window->RefreshSize() || r.resized;
    return r;
}

} // namespace engine
