/*
 * Translates key names to codes and back, and keeps the input state that the game reads during a
 * frame. Feeding calls update held state at once and also set per-frame edge flags, which NewFrame
 * clears, so NewFrame has to run before the events of the new frame are fed. Touches live in
 * fingers_, keyed by the backend's raw id, and RebuildTouches copies them to touches_, the list
 * the game sees. The finger with id 0 can also drive the mouse position and button 0. A touch that
 * starts and ends within one frame is stretched over two, so that both phases can be seen.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

KeyCode KeyCodeFromName(const std::string& raw) {
    std::string n;
    for (char c : raw) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Letters, and digits below, are found by offset, so A to Z and Alpha0 to Alpha9 must stay
    // consecutive in KeyCode. A lone "f" is caught here as the letter, before the function keys
    // are tried.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    if (n.size() >= 2 && n[0] == 'f' && std::all_of(n.begin() + 1, n.end(), ::isdigit)) {
        int f = std::stoi(n.substr(1));
        // "f5" gives F1 + 5 - 1, which is F5. "f0" and "f13" fall through to the table, which
        // lacks them, and come back as None.
        if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
    }
    static const std::map<std::string, KeyCode> names = {
        {"escape", KeyCode::Escape},  {"esc", KeyCode::Escape},        {"space", KeyCode::Space},
        {"return", KeyCode::Return},  {"enter", KeyCode::Return},      {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},        {"delete", KeyCode::Delete},     {"shift", KeyCode::LeftShift},
        {"lshift", KeyCode::LeftShift}, {"rshift", KeyCode::RightShift}, {"ctrl", KeyCode::LeftControl},
        {"lctrl", KeyCode::LeftControl}, {"rctrl", KeyCode::RightControl}, {"alt", KeyCode::LeftAlt},
        {"ralt", KeyCode::RightAlt},
        {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"home", KeyCode::Home},       {"end", KeyCode::End},
        {"pageup", KeyCode::PageUp},  {"pagedown", KeyCode::PageDown}, {"plus", KeyCode::Plus},
        {"minus", KeyCode::Minus},    {"period", KeyCode::Period},     {"comma", KeyCode::Comma},
    };
    auto it = names.find(n);
    return it == names.end() ? KeyCode::None : it->second;
}

// Where a key has several names this picks one, such as "escape" rather than "esc". A name added
// here must also be known to KeyCodeFromName, or it cannot be read back.
std::string KeyCodeName(KeyCode key) {
    const int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('a' + k - static_cast<int>(KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0)));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "f" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    static const std::map<KeyCode, std::string> names = {
        {KeyCode::Escape, "escape"}, {KeyCode::Space, "space"}, {KeyCode::Return, "return"},
        {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"}, {KeyCode::Delete, "delete"},
        {KeyCode::LeftShift, "lshift"}, {KeyCode::RightShift, "rshift"}, {KeyCode::LeftControl, "lctrl"},
        {KeyCode::RightControl, "rctrl"}, {KeyCode::LeftAlt, "alt"}, {KeyCode::RightAlt, "ralt"},
        {KeyCode::UpArrow, "up"}, {KeyCode::DownArrow, "down"}, {KeyCode::LeftArrow, "left"},
        {KeyCode::RightArrow, "right"}, {KeyCode::Home, "home"}, {KeyCode::End, "end"},
        {KeyCode::PageUp, "pageup"}, {KeyCode::PageDown, "pagedown"}, {KeyCode::Plus, "plus"},
        {KeyCode::Minus, "minus"}, {KeyCode::Period, "period"}, {KeyCode::Comma, "comma"},
    };
    auto it = names.find(key);
    return it == names.end() ? std::string() : it->second;
}

void InputState::NewFrame() {
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    wheel_ = 0.0f;
    typed_.clear();
    // Fingers that the game has already seen as Ended go first. Were this done after the loop, a
    // finger just switched to Ended there would vanish unseen.
    std::erase_if(fingers_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended && !f.endNextFrame; });
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = {};
        f.frameStart = f.touch.position;
        // A tap within frame N shows Began in N, turns Ended here for N + 1 and is erased by the
        // NewFrame after that. Its mouse release is reported here too, after up_ was cleared
        // above.
        if (f.endNextFrame) {
            f.touch.phase = TouchPhase::Ended;
            f.endNextFrame = false;
            if (simulateMouseWithTouches && f.touch.fingerId == 0) up_[0] = true;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    RebuildTouches();
}

void InputState::SetMousePosition(Vector2 p) { mouse_ = p; }

void InputState::SetMouseButton(int b, bool down) {
    if (b < 0 || b > 2) return;
    // The flags record changes, so repeating a press of a held button sets nothing. A press and a
    // release in one frame leave both flags set and the button not held.
    if (down && !held_[b]) down_[b] = true;
    if (!down && held_[b]) up_[b] = true;
    held_[b] = down;
}

void InputState::SetKey(KeyCode k, bool down) {
    size_t i = Index(k);
    // None is a real index, 0, so it is refused by name; otherwise an unknown key would count as a
    // press in anyKeyDown.
    if (k == KeyCode::None || i >= keyHeld_.size()) return;
    if (down && !keyHeld_[i]) keyDown_[i] = true;
    if (!down && keyHeld_[i]) keyUp_[i] = true;
    keyHeld_[i] = down;
}

// Gives the smallest id not in use. An ended finger keeps its id until NewFrame erases it, so a
// touch starting in the same frame gets another one: with 0 just ended, the new finger is 1.
int InputState::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

InputState::Finger* InputState::FindFinger(long long rawId) {
    for (Finger& f : fingers_)
        if (f.rawId == rawId && f.touch.phase != TouchPhase::Ended && !f.endNextFrame) return &f;
    return nullptr;
}

void InputState::TouchDown(long long rawId, Vector2 p) {
    // A second down for a finger that is already down counts as a move, which avoids two live
    // entries with one raw id.
    if (FindFinger(rawId)) return TouchMove(rawId, p);
    Finger f{rawId, Touch{FreeFingerId(), p, {}, TouchPhase::Began}, p};
    fingers_.push_back(f);
    if (simulateMouseWithTouches && f.touch.fingerId == 0) {
        mouse_ = p;
        SetMouseButton(0, true);
    }
    RebuildTouches();
}

void InputState::TouchMove(long long rawId, Vector2 p) {
    Finger* f = FindFinger(rawId);
    if (!f) return;
    f->touch.position = p;
    // Measured from the start of the frame, not from the last move: 300 to 310 to 320 in one frame
    // gives 20.
    f->touch.deltaPosition = p - f->frameStart;
    // Began outlasts moves in the same frame, so the game does not miss the start of the touch.
    if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
    if (simulateMouseWithTouches && f->touch.fingerId == 0) mouse_ = p;
    RebuildTouches();
}

void InputState::TouchUp(long long rawId, Vector2 p) {
    Finger* f = FindFinger(rawId);
    if (!f) return;
    f->touch.position = p;
    f->touch.deltaPosition = p - f->frameStart;
    bool primary = simulateMouseWithTouches && f->touch.fingerId == 0;
    if (f->touch.phase == TouchPhase::Began) {
        f->endNextFrame = true; // shows Began now and Ended next frame
        // Clears the held state directly, because SetMouseButton would set the up flag now;
        // NewFrame sets it one frame later, together with Ended.
        if (primary) held_[0] = false;
    } else {
        f->touch.phase = TouchPhase::Ended;
        if (primary) SetMouseButton(0, false);
    }
    if (primary) mouse_ = p;
    RebuildTouches();
}

// Must run after each change to fingers_, or touchCount and GetTouch keep answering from the old
// list.
void InputState::RebuildTouches() {
    touches_.clear();
    for (const Finger& f : fingers_) touches_.push_back(f.touch);
}

Touch InputState::GetTouch(int i) const {
    // The default Touch has finger 0 and phase Began, so check i against touchCount() to tell it
    // from a real one.
    if (i < 0 || i >= touchCount()) return {};
    return touches_[i];
}

bool InputState::GetMouseButton(int b) const { return b >= 0 && b < 3 && held_[b]; }
bool InputState::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
bool InputState::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }

float InputState::GetAxis(const std::string& name) const {
    // The sum of the AddWheel calls since the last NewFrame.
    if (name == "Mouse ScrollWheel") return wheel_;
    return 0.0f;
}

bool InputState::anyKeyDown() const {
    // Tests the presses of this frame, not held keys. Mouse buttons count too, and through button
    // 0 so does a simulated first touch.
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) ||
           std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

} // namespace engine
