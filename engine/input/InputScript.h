// A recorded input session in plain text, replayed through the same InputState the window
// feeds. One event a line, "FRAME EVENT ARGS", '#' starts a comment:
//   10 key-down f            12 key-up f
//   40 pointer-down 640 360  41 pointer-move 700 360  45 pointer-up 700 360   (optional button)
//   50 touch-down 0 300 400  51 touch-move 0 320 400  52 touch-up 0 320 400
//   60 wheel -1              90 screenshot shots/a.png       95 text Old Juniper (typed)
// FRAME counts frames from 1 (the first frame the game runs); positions are pixels with the
// origin at the bottom left.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, Wheel, Screenshot, Text };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    long long finger = 0;
    Vector2 position;
    float wheel = 0.0f;
    std::string path; // the screenshot's file, or the typed text
};

class InputScript {
public:
    // False on the first bad line, with error() = "line N: reason"; nothing is kept then.
    bool Parse(const std::string& text);
    bool Load(const std::string& path);

    // Feeds every not yet applied event up to this frame into the input (call after
    // InputState::NewFrame); screenshot requests are appended to shots.
    void Apply(int frame, InputState& input, std::vector<std::string>& shots);

    const std::vector<ScriptEvent>& events() const { return events_; }
    const std::string& error() const { return error_; }
    int errorLine() const { return errorLine_; }
    // The frame of the last event (0 when empty).
    int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    bool finished() const { return next_ >= events_.size(); }

private:
    bool ParseLine(const std::string& line, int number, ScriptEvent& out);
    bool Fail(int line, const std::string& why);

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    std::string error_;
    int errorLine_ = 0;
};

} // namespace engine
