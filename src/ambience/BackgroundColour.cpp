/*
 * Builds named gradient sets from JSON for the background to blend to. LoadFile parses the file
 * and hands each entry to FromJson, which reads its colours through At and ParseColour. A bad
 * colour is logged under the set's name and key and does not stop the rest from loading.
 */
#include "ambience/BackgroundColour.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"

namespace Verdane {

namespace {
engine::Color ParseColour(const nlohmann::json& j, const std::string& what) {
    engine::Color c = engine::Color::black();
    if (!j.is_string() || !engine::Color::FromHex(j.get<std::string>().c_str(), c))
        TarnwickCore::DebugTools::Log("Background colour " + what + " is not a #RRGGBB colour", "UI");
    return c;
}
engine::Color At(const nlohmann::json& j, const char* key, size_t i, const std::string& name) {
    // A missing key, a value that is no array and a list too short become null here. Null is not a
    // string, so ParseColour logs them just like a malformed colour.
    if (!j.contains(key) || !j[key].is_array() || j[key].size() <= i) return ParseColour(nullptr, name + "." + key);
    return ParseColour(j[key][i], name + "." + key);
}
} // namespace

std::shared_ptr<BackgroundColour> BackgroundColour::FromJson(const nlohmann::json& j) {
    auto out = std::make_shared<BackgroundColour>();
    std::string name = j.value("name", std::string("BackgroundColour"));
    out->SetName(name);
    auto& g = out->_oGradientColours;
    g.Gradient1Colour1 = At(j, "gradient1", 0, name);
    g.Gradient1Colour2 = At(j, "gradient1", 1, name);
    g.Gradient2Colour1 = At(j, "gradient2", 0, name);
    g.Gradient2Colour2 = At(j, "gradient2", 1, name);
    g.BelowColour = ParseColour(j.contains("below") ? j["below"] : nlohmann::json(), name + ".below");
    return out;
}

std::vector<std::shared_ptr<BackgroundColour>> BackgroundColour::LoadFile(const std::string& a_sPath) {
    std::vector<std::shared_ptr<BackgroundColour>> out;
    std::ifstream in(a_sPath);
    // With exceptions turned off, a file that did not open and text that is not JSON both give a
    // discarded value, which the next check catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("backgroundColours")) {
        TarnwickCore::DebugTools::Log("Could not read background colours from " + a_sPath, "UI");
        return out;
    }
    for (const auto& e : j["backgroundColours"]) out.push_back(FromJson(e));
    return out;
}

} // namespace Verdane
