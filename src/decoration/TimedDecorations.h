// One entry of the unlock list by tree age: a passive object that appears by itself, or a
// decoration that becomes a new card in the catalogue.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Verdane {

struct TimedDecorations {
    /// Under "Prefabs/Animals/" (passive) or "Prefabs/TimedUnlockDecorations/" (catalogue).
    std::string name;
    /// The tree age in hours that must be exceeded.
    float timeInHours = 0.0f;
    /// Fired in this run; never stored.
    bool Unlocked = false;
    bool NonPassive = false;

    /// {"unlocks": [{"name": ..., "timeInHours": ..., "nonPassive": ...}, ...]}; entries without a
    /// name or with a negative age are logged and left out.
    static std::vector<TimedDecorations> ListFromJson(const nlohmann::json& a_oContent);
    static std::vector<TimedDecorations> LoadFile(const std::string& a_sPath);
};

} // namespace Verdane
