/*
 * Loads a layout file with parse exceptions turned off, so a missing file, broken text and a root
 * that is not an object all end in the same logged empty object.
 */
#include "ui/UiJson.h"

#include <fstream>

#include "core/logging/DebugTools.h"

namespace Verdane::UiJson {

nlohmann::json ReadFile(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        TarnwickCore::DebugTools::Log("Could not read the interface layout " + a_sPath + "; using defaults", "UI");
        return nlohmann::json::object();
    }
    return j;
}

} // namespace Verdane::UiJson
