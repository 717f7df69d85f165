// Small readers for the authored interface layouts (content/ui/*.json): vectors, texts and the
// landscape and portrait placements of a panel.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "ui/ResponsiveRect.h"

namespace Verdane::UiJson {

inline engine::Vector2 V2(const nlohmann::json& a_j, const char* a_sKey, engine::Vector2 a_vDefault) {
    if (!a_j.is_object() || !a_j.contains(a_sKey) || !a_j[a_sKey].is_array() || a_j[a_sKey].size() < 2) return a_vDefault;
    const auto& v = a_j[a_sKey];
    if (!v[0].is_number() || !v[1].is_number()) return a_vDefault;
    return {v[0].get<float>(), v[1].get<float>()};
}

inline std::string Str(const nlohmann::json& a_j, const char* a_sKey, const std::string& a_sDefault = {}) {
    if (!a_j.is_object() || !a_j.contains(a_sKey) || !a_j[a_sKey].is_string()) return a_sDefault;
    return a_j[a_sKey].get<std::string>();
}

inline float Num(const nlohmann::json& a_j, const char* a_sKey, float a_fDefault) {
    if (!a_j.is_object() || !a_j.contains(a_sKey) || !a_j[a_sKey].is_number()) return a_fDefault;
    return a_j[a_sKey].get<float>();
}

inline const nlohmann::json& Obj(const nlohmann::json& a_j, const char* a_sKey) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!a_j.is_object() || !a_j.contains(a_sKey) || !a_j[a_sKey].is_object()) return empty;
    return a_j[a_sKey];
}

/// {"anchor": [x, y]} for a point, or "anchorMin"/"anchorMax"; "pivot", "position", "size".
inline ResponsiveRect::Placement PlacementOf(const nlohmann::json& a_j, ResponsiveRect::Placement a_default) {
    ResponsiveRect::Placement p = a_default;
    if (!a_j.is_object()) return p;
    if (a_j.contains("anchor")) p.anchorMin = p.anchorMax = V2(a_j, "anchor", p.anchorMin);
    p.anchorMin = V2(a_j, "anchorMin", p.anchorMin);
    p.anchorMax = V2(a_j, "anchorMax", p.anchorMax);
    p.pivot = V2(a_j, "pivot", p.pivot);
    p.position = V2(a_j, "position", p.position);
    p.size = V2(a_j, "size", p.size);
    return p;
}

/// The whole file as JSON; an empty object (with a log line) when it is missing or broken.
nlohmann::json ReadFile(const std::string& a_sPath);

} // namespace Verdane::UiJson
