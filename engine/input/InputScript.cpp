/*
 * Turns a text script into a list of events ordered by frame and plays them into an InputState
 * while the game runs. Load reads a file and hands its text to Parse, which cuts comments, skips
 * blank lines and has ParseLine check and fill one ScriptEvent at a time. A bad line goes through
 * Fail, which records the reason and drops what was parsed so far. Apply then walks the sorted
 * list with the cursor next_, so events already passed are not repeated until Parse sets the
 * cursor back to the start.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Kind = ScriptEvent::Kind;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole string must be used up, so "12x" fails, as does a number too large for long long.
bool ToInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan"; the isfinite test keeps them out of positions and
    // wheel amounts.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

struct Spec {
    const char* name;
    Kind kind;
    // Counts leave out the frame and the event name: a touch takes 3, the finger, x and y.
    // ParseLine reads a[0] unchecked, which relies on minArgs being at least 1.
    size_t minArgs, maxArgs;
};

constexpr Spec kSpecs[] = {
    {"key-down", Kind::KeyDown, 1, 1},         {"key-up", Kind::KeyUp, 1, 1},
    {"pointer-down", Kind::PointerDown, 2, 3}, {"pointer-move", Kind::PointerMove, 2, 2},
    {"pointer-up", Kind::PointerUp, 2, 3},     {"touch-down", Kind::TouchDown, 3, 3},
    {"touch-move", Kind::TouchMove, 3, 3},     {"touch-up", Kind::TouchUp, 3, 3},
    {"wheel", Kind::Wheel, 1, 1},              {"screenshot", Kind::Screenshot, 1, 1},
    {"text", Kind::Text, 1, 16},
};

} // namespace

// Returns false so that a caller can report and leave in one statement.
bool InputScript::Fail(int line, const std::string& why) {
    error_ = "line " + std::to_string(line) + ": " + why;
    errorLine_ = line;
    events_.clear();
    return false;
}

bool InputScript::ParseLine(const std::string& raw, int number, ScriptEvent& ev) {
    std::vector<std::string> w = Words(raw);
    long long frame = 0;
    // w[0] exists because Parse skips lines without words. The upper limit keeps the later cast to
    // int in range.
    if (!ToInt(w[0], frame) || frame < 0 || frame > 100000000) return Fail(number, "bad frame number '" + w[0] + "'");
    if (w.size() < 2) return Fail(number, "missing event");
    const Spec* spec = nullptr;
    for (const Spec& s : kSpecs)
        if (w[1] == s.name) spec = &s;
    if (!spec) return Fail(number, "unknown event '" + w[1] + "'");
    const size_t args = w.size() - 2;
    if (args < spec->minArgs || args > spec->maxArgs) return Fail(number, "wrong number of arguments for " + w[1]);
    ev.frame = static_cast<int>(frame);
    ev.line = number;
    ev.kind = spec->kind;
    const std::string* a = w.data() + 2;
    switch (ev.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        ev.key = KeyCodeFromName(a[0]);
        if (ev.key == KeyCode::None) return Fail(number, "unknown key '" + a[0] + "'");
        return true;
    case Kind::Wheel:
        if (!ToFloat(a[0], ev.wheel)) return Fail(number, "bad wheel amount '" + a[0] + "'");
        return true;
    case Kind::Screenshot: ev.path = a[0]; return true;
    case Kind::Text:
        // The words as typed, one space between them.
        for (size_t i = 0; i < args; ++i) ev.path += (i ? " " : "") + a[i];
        return true;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
        if (!ToInt(a[0], ev.finger)) return Fail(number, "bad finger id '" + a[0] + "'");
        // Steps past the finger id so that a[0] and a[1] are x and y below, as they are for
        // pointer events.
        ++a;
        break;
    default: break;
    }
    if (!ToFloat(a[0], ev.position.x) || !ToFloat(a[1], ev.position.y)) return Fail(number, "bad position");
    // Touch events also have 3 arguments, but a has moved on by one for them and a[2] would lie
    // past the end, so the kind is tested too. Without a third argument the button stays 0.
    if (args == 3 && (ev.kind == Kind::PointerDown || ev.kind == Kind::PointerUp)) {
        long long b = 0;
        if (!ToInt(a[2], b) || b < 0 || b > 2) return Fail(number, "bad mouse button '" + a[2] + "'");
        ev.button = static_cast<int>(b);
    }
    return true;
}

bool InputScript::Parse(const std::string& text) {
    events_.clear();
    next_ = 0;
    error_.clear();
    errorLine_ = 0;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so error numbers match the lines of
        // the text.
        ++number;
        // The cut comes before the split into words, so typed text cannot contain a '#'.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        if (Words(line).empty()) continue;
        ScriptEvent ev;
        if (!ParseLine(line, number, ev)) return false;
        events_.push_back(std::move(ev));
    }
    // Lines may come in any order; within a frame the written order holds.
    std::stable_sort(events_.begin(), events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error_ = "cannot read " + path;
        errorLine_ = 0;
        events_.clear();
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str());
}

void InputScript::Apply(int frame, InputState& input, std::vector<std::string>& shots) {
    // Uses <= so that events of skipped frames are caught up in order: after a call for frame 40,
    // a call for 45 also applies 41 to 44. Stopping at the first later event relies on the sort in
    // Parse.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const ScriptEvent& e = events_[next_];
        switch (e.kind) {
        case Kind::KeyDown: input.SetKey(e.key, true); break;
        case Kind::KeyUp: input.SetKey(e.key, false); break;
        case Kind::PointerDown:
            input.SetMousePosition(e.position);
            input.SetMouseButton(e.button, true);
            break;
        case Kind::PointerMove: input.SetMousePosition(e.position); break;
        case Kind::PointerUp:
            input.SetMousePosition(e.position);
            input.SetMouseButton(e.button, false);
            break;
        case Kind::TouchDown: input.TouchDown(e.finger, e.position); break;
        case Kind::TouchMove: input.TouchMove(e.finger, e.position); break;
        case Kind::TouchUp: input.TouchUp(e.finger, e.position); break;
        case Kind::Wheel: input.AddWheel(e.wheel); break;
        case Kind::Screenshot: shots.push_back(e.path); break;
        case Kind::Text: input.TypeText(e.path); break;
        }
    }
}

} // namespace engine
