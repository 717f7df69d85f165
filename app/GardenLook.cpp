/*
 * Fills a GardenLook from a JSON file, one section at a time. The Read overloads write to a field
 * only when the key exists with the right type, so the defaults in the header survive whatever the
 * file leaves out. An unreadable file changes no field at all.
 */
#include "GardenLook.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/PlatformLog.h"

namespace VerdaneApp {

namespace {

using nlohmann::json;

// Takes whole numbers as well as fractions: 3 and 3.0 give the same float.
void Read(const json& j, const char* key, float& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<float>();
}
void Read(const json& j, const char* key, engine::Color& out) {
    // A missing key or a value that is not a string is passed over silently; only a string that
    // fails to parse as a colour is logged.
    if (!j.contains(key) || !j[key].is_string()) return;
    // Parsed into a local first, so a bad string cannot leave the caller's colour half written.
    engine::Color c;
    if (engine::Color::FromHex(j[key].get<std::string>().c_str(), c)) out = c;
    else engine::PlatformLog::Get().Warning(std::string("garden look: bad colour for ") + key);
}
void Read(const json& j, const char* key, engine::Vector3& out) {
    // All three elements are checked before the first is stored: [1, "a", 3] leaves the old vector
    // whole instead of mixing old and new parts.
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return;
    for (int i = 0; i < 3; ++i)
        if (!j[key][i].is_number()) return;
    out = {j[key][0].get<float>(), j[key][1].get<float>(), j[key][2].get<float>()};
}
} // namespace

bool GardenLook::Load(const std::string& path) {
    std::ifstream f(path);
    // With exceptions turned off, a syntax error yields a discarded value and a file that does not
    // open yields null. Neither is an object, so both take the fallback below, as does a file
    // whose root is an array.
    json j = f ? json::parse(f, nullptr, false) : json();
    if (!j.is_object()) {
        engine::PlatformLog::Get().Warning("garden look: cannot read " + path + "; using defaults");
        return false;
    }
    // value() returns a copy, which the const reference keeps alive until the function ends. A
    // missing section becomes an empty object, and every Read on it then keeps its default; the
    // sections below work the same way.
    const json& bg = j.value("background", json::object());
    Read(bg, "radius", backgroundRadius);
    Read(bg, "_BelowHeight", belowHeight);
    // A successful load appends all five names, with white for a colour that is missing or
    // malformed. The names are kept because FromLook in HudAssembly.cpp matches on them, so a
    // renamed key has to change there too.
    for (const char* k : {"_Gradient1Colour1", "_Gradient1Colour2", "_Gradient2Colour1", "_Gradient2Colour2", "_BelowColour"}) {
        engine::Color c = engine::Color::white();
        Read(bg, k, c);
        backgroundColours.emplace_back(k, c);
    }
    const json& light = j.value("light", json::object());
    Read(light, "euler", lightEuler);
    Read(light, "color", lightColor);
    Read(light, "intensity", lightIntensity);
    Read(light, "softness", lightSoftness);
    const json& amb = j.value("ambient", json::object());
    Read(amb, "sky", ambientSky);
    Read(amb, "ground", ambientGround);
    Read(amb, "rim", rimColor);
    Read(amb, "rimStrength", rimStrength);
    Read(amb, "rimPower", rimPower);
    const json& cam = j.value("camera", json::object());
    Read(cam, "rigScale", rigScale);
    Read(cam, "pivot", pivot);
    Read(cam, "pitch", pitch);
    Read(cam, "startZoom", startZoom);
    Read(cam, "portraitStartZoom", portraitStartZoom);
    Read(cam, "near", nearClip);
    Read(cam, "far", farClip);
    Read(cam, "background", cameraBackground);
    const json& water = j.value("water", json::object());
    Read(water, "color", waterColor);
    Read(water, "opacity", waterOpacity);
    Read(water, "wetPatchRadius", wetPatchRadius);
    Read(water, "dropScale", dropScale);
    Read(water, "rim", waterRim);
    const json& sh = j.value("shadow", json::object());
    Read(sh, "minRadius", shadowMinRadius);
    Read(sh, "spreadFactor", shadowSpreadFactor);
    Read(sh, "height", shadowHeight);
    Read(sh, "color", shadowColor);
    Read(sh, "alpha", shadowAlpha);
    Read(sh, "footAlpha", footShadowAlpha);
    Read(sh, "treeStrength", treeShadowStrength);
    Read(sh, "treeSoftness", treeShadowSoftness);
    const json& tree = j.value("tree", json::object());
    Read(tree, "barkColour1", barkColour1);
    Read(tree, "barkColour2", barkColour2);
    Read(tree, "barkGradientHeight", barkGradientHeight);
    const json& wind = j.value("wind", json::object());
    Read(wind, "strength", windStrength);
    Read(wind, "direction", windDirection);
    Read(wind, "pace", windPace);
    // True means that the root was an object, even if single values were passed over.
    return true;
}

} // namespace VerdaneApp
