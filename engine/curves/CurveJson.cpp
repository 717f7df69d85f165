/*
 * Converts curves, gradients and colours between JSON and their engine types. The readers take
 * several spellings of the same data, skip entries they cannot use, and pass each complaint
 * through Report, so one call can return a partial result together with several messages. Small
 * helpers return success and leave the reporting to their callers, which know the key's position
 * in the list. The writers produce one fixed layout that the readers accept.
 */
#include "engine/curves/CurveJson.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Appends rather than overwrites, so text already in the caller's string is kept and several
// problems end up in one line. A null error drops the message.
void Report(std::string* error, const std::string& message) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += message;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Numbers, or the texts "inf" / "-inf" / "infinity" for the step tangents authors write.
bool ReadFloat(const json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        // Of the numbers, only NaN is refused here; callers that cannot take infinity use
        // ReadFinite.
        return std::isfinite(out) || std::isinf(out);
    }
    if (!j.is_string()) return false;
    std::string s = Lower(j.get<std::string>());
    float inf = std::numeric_limits<float>::infinity();
    if (s == "inf" || s == "+inf" || s == "infinity" || s == "+infinity") out = inf;
    else if (s == "-inf" || s == "-infinity") out = -inf;
    else return false;
    return true;
}

// The is_number test also shuts out the "inf" texts, which are meant for tangents alone.
bool ReadFinite(const json& j, float& out) { return j.is_number() && ReadFloat(j, out) && std::isfinite(out); }

bool ReadKeyArray(const json& j, Keyframe& k) {
    if (j.size() != 2 && j.size() != 4) return false;
    if (!ReadFinite(j[0], k.time) || !ReadFinite(j[1], k.value)) return false;
    // A pair leaves both tangents at the Keyframe default of 0, which makes the key flat.
    if (j.size() == 2) return true;
    return ReadFloat(j[2], k.inTangent) && ReadFloat(j[3], k.outTangent);
}

// An absent tangent counts as success and leaves out at its default; only one that is present but
// unreadable fails. When both spellings occur, a wins over b.
bool ReadOptionalTangent(const json& j, const char* a, const char* b, float& out) {
    const char* name = j.contains(a) ? a : (j.contains(b) ? b : nullptr);
    if (!name) return true;
    return ReadFloat(j[name], out);
}

bool ReadKeyObject(const json& j, Keyframe& k) {
    if (!j.contains("time") || !j.contains("value")) return false;
    if (!ReadFinite(j["time"], k.time) || !ReadFinite(j["value"], k.value)) return false;
    return ReadOptionalTangent(j, "in", "inTangent", k.inTangent) &&
           ReadOptionalTangent(j, "out", "outTangent", k.outTangent);
}

// A bad key costs only itself, and the rest are still added. The number in a message is the
// position in the JSON list, which can differ from the index in the sorted curve. When two keys
// share a time the earlier one in the list stays.
void ReadKeys(const json& keys, AnimationCurve& curve, std::string* error) {
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k;
        const json& e = keys[i];
        bool ok = e.is_array() ? ReadKeyArray(e, k) : (e.is_object() && ReadKeyObject(e, k));
        if (!ok) {
            Report(error, "curve key " + std::to_string(i) + ": expected [time, value, in, out] or {time, value, in, out}");
            continue;
        }
        if (curve.AddKey(k) < 0) Report(error, "curve key " + std::to_string(i) + ": duplicate time");
    }
}

void ReadWrap(const json& j, const char* name, WrapMode& out, std::string* error) {
    if (!j.contains(name)) return;
    const json& v = j[name];
    // WrapModeFromName writes out only on a match, so an unknown name leaves the curve's current
    // mode in place.
    if (v.is_string() && WrapModeFromName(v.get<std::string>(), out)) return;
    Report(error, std::string("curve ") + name + ": unknown wrap mode " + v.dump());
}

bool ReadFourNumbers(const json& j, float (&v)[4]) {
    if (!j.is_array() || j.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!ReadFinite(j[i], v[i])) return false;
    return true;
}

// The result tells whether a shorthand was present, not whether it was valid. A malformed one
// still returns true after reporting, so the caller does not add a complaint about missing keys.
bool ReadShorthand(const json& j, AnimationCurve& curve, std::string* error) {
    const char* name = j.contains("linear") ? "linear" : (j.contains("ease") ? "ease" : nullptr);
    if (!name) return false;
    float v[4];
    if (!ReadFourNumbers(j[name], v)) {
        Report(error, std::string("curve ") + name + ": expected [t0, v0, t1, v1]");
        return true;
    }
    // This replaces the whole curve, wrap modes included, which is why CurveFromJson reads those
    // afterwards.
    curve = name[0] == 'l' ? AnimationCurve::Linear(v[0], v[1], v[2], v[3])
                           : AnimationCurve::EaseInOut(v[0], v[1], v[2], v[3]);
    return true;
}

bool ReadChannels(const json& j, Color& c) {
    if (j.size() != 3 && j.size() != 4) return false;
    // Alpha starts at 1, so three channels give an opaque colour. The target is assigned only once
    // every channel has been read.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadFinite(j[i], ch[i])) return false;
    c = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

bool ReadColorObject(const json& j, Color& c) {
    float ch[4] = {0, 0, 0, 1};
    const char* names[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        if (!j.contains(names[i])) {
            // Red, green and blue are required; a missing alpha keeps its 1.
            if (i < 3) return false;
            continue;
        }
        if (!ReadFinite(j[names[i]], ch[i])) return false;
    }
    c = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Keys come as {"time": t, field: x} or [t, x].
bool SplitKey(const json& e, const char* field, float& time, const json*& payload) {
    if (e.is_array() && e.size() == 2) {
        payload = &e[1];
        return ReadFinite(e[0], time);
    }
    if (!e.is_object() || !e.contains("time") || !e.contains(field)) return false;
    payload = &e[field];
    return ReadFinite(e["time"], time);
}

const json* FindEither(const json& j, const char* a, const char* b) {
    if (j.contains(a)) return &j[a];
    if (j.contains(b)) return &j[b];
    return nullptr;
}

std::vector<GradientColorKey> ReadColorKeys(const json& list, std::vector<GradientAlphaKey>& ownAlpha,
                                            std::string* error) {
    std::vector<GradientColorKey> out;
    for (size_t i = 0; i < list.size(); ++i) {
        float time = 0.0f;
        const json* payload = nullptr;
        Color c;
        if (!SplitKey(list[i], "color", time, payload) || !ColorFromJson(*payload, c)) {
            Report(error, "gradient colour key " + std::to_string(i) + ": expected {time, color} or [time, color]");
            continue;
        }
        out.push_back({c, time});
        // Each accepted colour also yields an alpha key at the same time, which GradientFromJson
        // uses when no alpha list was given.
        ownAlpha.push_back({c.a, time});
    }
    return out;
}

std::vector<GradientAlphaKey> ReadAlphaKeys(const json& list, std::string* error) {
    std::vector<GradientAlphaKey> out;
    for (size_t i = 0; i < list.size(); ++i) {
        float time = 0.0f, alpha = 1.0f;
        const json* payload = nullptr;
        if (!SplitKey(list[i], "alpha", time, payload) || !ReadFinite(*payload, alpha)) {
            Report(error, "gradient alpha key " + std::to_string(i) + ": expected {time, alpha} or [time, alpha]");
            continue;
        }
        out.push_back({alpha, time});
    }
    return out;
}

json TangentToJson(float t) {
    // JSON has no number for infinity, so steps are written as the texts ReadFloat understands.
    if (std::isinf(t)) return t > 0 ? "inf" : "-inf";
    return t;
}

} // namespace

const char* WrapModeName(WrapMode mode) {
    switch (mode) {
    case WrapMode::Loop: return "Loop";
    case WrapMode::PingPong: return "PingPong";
    default: return "Clamp";
    }
}

// Matching ignores case, and several names share a mode: "once" and "default" mean Clamp, "repeat"
// means Loop.
bool WrapModeFromName(const std::string& name, WrapMode& out) {
    std::string s = Lower(name);
    if (s == "clamp" || s == "clampforever" || s == "once" || s == "default") out = WrapMode::Clamp;
    else if (s == "loop" || s == "repeat") out = WrapMode::Loop;
    else if (s == "pingpong") out = WrapMode::PingPong;
    else return false;
    return true;
}

AnimationCurve CurveFromJson(const json& j, std::string* error) {
    AnimationCurve curve;
    if (j.is_array()) {
        ReadKeys(j, curve, error);
        return curve;
    }
    if (!j.is_object()) {
        Report(error, "curve: expected an object or a key list, got " + std::string(j.type_name()));
        return curve;
    }
    // A shorthand takes precedence, so "keys" beside it is ignored.
    if (!ReadShorthand(j, curve, error)) {
        if (j.contains("keys") && j["keys"].is_array()) ReadKeys(j["keys"], curve, error);
        else Report(error, "curve: missing \"keys\" list");
    }
    ReadWrap(j, "preWrap", curve.preWrapMode, error);
    ReadWrap(j, "postWrap", curve.postWrapMode, error);
    return curve;
}

bool ColorFromJson(const json& j, Color& out, std::string* error) {
    // Parsing goes into a local so that out stays untouched when a later channel turns out to be
    // bad.
    Color c;
    bool ok = false;
    if (j.is_string()) ok = Color::FromHex(j.get<std::string>().c_str(), c);
    else if (j.is_array()) ok = ReadChannels(j, c);
    else if (j.is_object()) ok = ReadColorObject(j, c);
    if (!ok) {
        Report(error, "colour: expected \"#RRGGBB\", [r, g, b] or {r, g, b}, got " + j.dump());
        return false;
    }
    out = c;
    return true;
}

Color ColorFromJsonOr(const json& j, Color fallback, std::string* error) {
    // The by-value fallback doubles as the output and keeps its value when parsing fails.
    ColorFromJson(j, fallback, error);
    return fallback;
}

Gradient GradientFromJson(const json& j, std::string* error) {
    Gradient g;
    if (!j.is_object()) {
        Report(error, "gradient: expected an object, got " + std::string(j.type_name()));
        return g;
    }
    if (j.contains("mode")) {
        std::string m = j["mode"].is_string() ? Lower(j["mode"].get<std::string>()) : "";
        // Only "fixed" changes the mode; anything else leaves the one Gradient starts with.
        if (m == "fixed") g.mode = GradientMode::Fixed;
        else if (m != "blend") Report(error, "gradient mode: expected \"Blend\" or \"Fixed\"");
    }
    std::vector<GradientAlphaKey> ownAlpha;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    const json* cl = FindEither(j, "colors", "colorKeys");
    if (cl && cl->is_array()) colors = ReadColorKeys(*cl, ownAlpha, error);
    else if (cl) Report(error, "gradient colours: expected a list");
    const json* al = FindEither(j, "alphas", "alphaKeys");
    if (al && al->is_array()) alphas = ReadAlphaKeys(*al, error);
    else if (al) Report(error, "gradient alphas: expected a list");
    // The presence of an alpha list decides, not its content: an empty or unusable one still
    // suppresses the colours' own alpha, and the gradient is then opaque throughout.
    g.SetKeys(std::move(colors), al ? std::move(alphas) : std::move(ownAlpha));
    return g;
}

// Keys are written with all four numbers, even flat ones, so reading them back needs no defaults.
json CurveToJson(const AnimationCurve& curve) {
    json keys = json::array();
    for (const Keyframe& k : curve.keys())
        keys.push_back({k.time, k.value, TangentToJson(k.inTangent), TangentToJson(k.outTangent)});
    return {{"keys", keys}, {"preWrap", WrapModeName(curve.preWrapMode)}, {"postWrap", WrapModeName(curve.postWrapMode)}};
}

json ColorToJson(Color c) {
    float ch[4] = {c.r, c.g, c.b, c.a};
    int bytes[4];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<int>(std::nearbyint(ch[i] * 255.0f));
        // The hex form is used only if every channel survives the round trip. For 0.5 the nearest
        // byte is 128, and 128 / 255 is not 0.5, so the colour is written as four numbers instead.
        if (bytes[i] < 0 || bytes[i] > 255 || bytes[i] / 255.0f != ch[i]) return {c.r, c.g, c.b, c.a};
    }
    // Room for the hash sign, eight digits and the terminating zero.
    char text[10];
    if (bytes[3] == 255) std::snprintf(text, sizeof text, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    else std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

json GradientToJson(const Gradient& gradient) {
    json colors = json::array(), alphas = json::array();
    for (const GradientColorKey& k : gradient.colorKeys())
        colors.push_back({{"time", k.time}, {"color", ColorToJson({k.color.r, k.color.g, k.color.b, 1.0f})}});
    for (const GradientAlphaKey& k : gradient.alphaKeys()) alphas.push_back({{"time", k.time}, {"alpha", k.alpha}});
    return {{"mode", gradient.mode == GradientMode::Fixed ? "Fixed" : "Blend"}, {"colors", colors}, {"alphas", alphas}};
}

} // namespace engine
