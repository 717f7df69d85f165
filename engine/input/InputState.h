// What the player is doing this frame: pointer, keys, wheel, touches and motion sensors.
// A backend (or a test, or an input script) feeds events between NewFrame() calls; the game
// reads the state during the frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode {
    None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Backspace, Tab, Delete, LeftShift, RightShift, LeftControl, RightControl,
    LeftAlt, RightAlt, UpArrow, DownArrow, LeftArrow, RightArrow, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Plus, Minus, Period, Comma, Count
};

// "a", "escape", "space", "up", "f5", "1"... as used by input scripts; None when unknown.
KeyCode KeyCodeFromName(const std::string& name);
// The name KeyCodeFromName reads back ("a", "f11", "up"); "" for None.
std::string KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // Advances one frame: clears the per-frame flags and moves touch phases on.
    void NewFrame();

    // ---- feeding (backend, tests, scripts); positions in pixels, origin bottom left ----
    void SetMousePosition(Vector2 p);
    void SetMouseButton(int button, bool down);
    void AddWheel(float delta) { wheel_ += delta; }
    void SetKey(KeyCode key, bool down);
    void TouchDown(long long rawId, Vector2 p);
    void TouchMove(long long rawId, Vector2 p);
    void TouchUp(long long rawId, Vector2 p);
    void SetGyroAttitude(const Quaternion& q) { attitude_ = q; }
    void SetAcceleration(Vector3 a) { acceleration_ = a; }
    void SetGyroEnabled(bool e) { gyroEnabled_ = e; }
    void TypeText(const std::string& utf8) { typed_ += utf8; }

    // ---- reading ----
    bool GetMouseButton(int b) const;
    bool GetMouseButtonDown(int b) const;
    bool GetMouseButtonUp(int b) const;
    Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0.0f}; }
    // "Mouse ScrollWheel" and the other axes the game reads; unknown axes read 0.
    float GetAxis(const std::string& name) const;
    bool GetKey(KeyCode k) const { return keyHeld_[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return keyDown_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return keyUp_[Index(k)]; }
    bool anyKeyDown() const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int i) const;
    bool gyroEnabled() const { return gyroEnabled_; }
    Quaternion gyroAttitude() const { return attitude_; }
    Vector3 acceleration() const { return acceleration_; }
    const std::string& typedText() const { return typed_; }

    // A first touch also drives mouse button 0 and the mouse position, as phones expect.
    bool simulateMouseWithTouches = true;

private:
    struct Finger {
        long long rawId;
        Touch touch;
        Vector2 frameStart;
        bool endNextFrame = false; // went down and up within one frame
    };
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    int FreeFingerId() const;
    Finger* FindFinger(long long rawId);

    Vector2 mouse_;
    std::array<bool, 3> held_{}, down_{}, up_{};
    float wheel_ = 0.0f;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_; // what the game sees this frame
    Quaternion attitude_;
    Vector3 acceleration_{0, -1, 0};
    bool gyroEnabled_ = false;
    std::string typed_;
    void RebuildTouches();
};

} // namespace engine
