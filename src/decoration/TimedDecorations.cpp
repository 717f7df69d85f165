/*
 * Reads the age-based unlock list from a JSON file, keeping usable entries in file order and
 * logging the rest; an unreadable file or a missing list gives an empty result.
 */
#include "decoration/TimedDecorations.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"

namespace Verdane {

using nlohmann::json;

std::vector<TimedDecorations> TimedDecorations::ListFromJson(const json& a_oContent) {
    std::vector<TimedDecorations> out;
    const auto found = a_oContent.is_object() ? a_oContent.find("unlocks") : a_oContent.end();
    const json* list = found != a_oContent.end() ? &*found : nullptr;
    if (!list || !list->is_array()) {
        TarnwickCore::DebugTools::Log("Timed unlocks: no \"unlocks\" list");
        return out;
    }
    for (const json& entry : *list) {
        TimedDecorations t;
        if (entry.is_object()) {
            t.name = entry.value("name", std::string());
            // Fetched as raw JSON so that a missing or non-numeric value, such as a quoted "12",
            // becomes -1 and is rejected below.
            const json hours = entry.value("timeInHours", json());
            t.timeInHours = hours.is_number() ? hours.get<float>() : -1.0f;
            t.NonPassive = entry.value("nonPassive", false);
        }
        // An entry that isn't an object still has its empty name and fails here; an age of 0
        // passes.
        if (t.name.empty() || !std::isfinite(t.timeInHours) || t.timeInHours < 0.0f) {
            TarnwickCore::DebugTools::Log("Timed unlocks: left out a bad entry " + entry.dump());
            continue;
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<TimedDecorations> TimedDecorations::LoadFile(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    // With exceptions off, a missing file or broken JSON comes back as a discarded value.
    const json content = json::parse(in, nullptr, false);
    if (content.is_discarded()) {
        TarnwickCore::DebugTools::Log("Timed unlocks: cannot read " + a_sPath);
        return {};
    }
    return ListFromJson(content);
}

} // namespace Verdane
