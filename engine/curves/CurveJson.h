// Reading and writing curves, gradients and colours as authored JSON content.
//
// Curves:    {"keys": [[t, v, in, out], ...], "preWrap": "Clamp", "postWrap": "Loop"}
//            keys may also be {"time":, "value":, "in":, "out":} objects or [t, v] pairs (flat);
//            a bare array is taken as the key list; {"linear": [t0, v0, t1, v1]} and
//            {"ease": [t0, v0, t1, v1]} are shorthands. Infinite tangents are "inf" / "-inf".
// Gradients: {"mode": "Blend"|"Fixed", "colors": [{"time": t, "color": C} | [t, C], ...],
//            "alphas": [{"time": t, "alpha": a} | [t, a], ...]}; without "alphas" the alpha keys
//            come from the colour keys' own alpha.
// Colours:   "#RRGGBB", "#RRGGBBAA", [r, g, b], [r, g, b, a] (0..1) or {"r":, "g":, "b":, "a":}.
//
// Bad data never throws: what can be read is kept, the rest falls back to the default, and each
// problem is appended to *error (messages separated by "; ") when error is not null.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/curves/AnimationCurve.h"
#include "engine/curves/Gradient.h"
#include "engine/math/Color.h"

namespace engine {

AnimationCurve CurveFromJson(const nlohmann::json& j, std::string* error = nullptr);
Gradient GradientFromJson(const nlohmann::json& j, std::string* error = nullptr);
/// Returns false (and leaves out untouched) when j is not a colour.
bool ColorFromJson(const nlohmann::json& j, Color& out, std::string* error = nullptr);
/// The colour in j, or fallback when j is not one.
Color ColorFromJsonOr(const nlohmann::json& j, Color fallback, std::string* error = nullptr);

nlohmann::json CurveToJson(const AnimationCurve& curve);
nlohmann::json GradientToJson(const Gradient& gradient);
/// "#RRGGBB" (or "#RRGGBBAA") when the channels are exact bytes, else an [r, g, b, a] array.
nlohmann::json ColorToJson(Color c);

const char* WrapModeName(WrapMode mode);
bool WrapModeFromName(const std::string& name, WrapMode& out);

} // namespace engine
