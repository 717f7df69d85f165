/*
 * Turns JSON creature descriptions into scene templates that can be instantiated. ReadFolder
 * parses each file into a CreatureStyle, Model finds the builder function for that style, and
 * Register stores a closure that assembles the creature on demand. The style's name ties the steps
 * together: it selects the builder, ends the template path and names the material, so it must
 * match an entry of the builder table exactly.
 */
#include "decoration/CreatureTemplates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "decoration/CreatureAnimation.h"
#include "decoration/creatures/CreatureModels.h"
#include "engine/curves/CurveJson.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane {

namespace {

using nlohmann::json;
using Builder = CreatureModel (*)(const CreatureStyle&);

// The order of this table is the order ModelNames reports. A new creature needs an entry here
// before Model can find it.
const std::vector<std::pair<std::string, Builder>>& Builders() {
    static const std::vector<std::pair<std::string, Builder>> builders{
        {"Beetle", CreatureModels::Beetle}, {"Bird", CreatureModels::Bird},     {"Butterfly", CreatureModels::Butterfly},
        {"Crane", CreatureModels::Crane},   {"Fox", CreatureModels::Fox},       {"Frog", CreatureModels::Frog},
        {"Lizard", CreatureModels::Lizard}, {"Rabbit", CreatureModels::Rabbit}, {"Snail", CreatureModels::Snail},
        {"Squirrel", CreatureModels::Squirrel}, {"Turtle", CreatureModels::Turtle}};
    return builders;
}

// A missing key and a value of another type both give the fallback, so "size": "2" in quotes keeps
// the default.
float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::shared_ptr<engine::Material> CreatureMaterial(const std::string& name) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Lit);
    m->SetName(name);
    m->SetColor("_Color", engine::Color::white());
    m->SetFloat("_VertexColor", 1.0f);
    m->cull = engine::CullMode::Off; // wings, ears and fins are single sheets
    return m;
}

} // namespace

// The set lasts for the whole run and holds name/key pairs, so two unknown keys of one creature
// log once each, however often its model is built.
engine::Color CreatureStyle::Colour(const std::string& key) const {
    auto it = colours.find(key);
    if (it != colours.end()) return it->second;
    static std::set<std::string> told;
    if (told.insert(name + "/" + key).second)
        engine::PlatformLog::Get().Warning("creature " + name + ": no colour named " + key);
    return engine::Color::grey();
}

// Anything but an object returns the defaults with an empty name, which ReadFolder takes as the
// sign of an unreadable file.
CreatureStyle CreatureStyle::FromJson(const json& j) {
    CreatureStyle s;
    if (!j.is_object()) return s;
    s.name = j.value("name", std::string());
    // Kept in a named local because items() only refers to the json it walks; a temporary would be
    // gone before the loop body ran.
    const json colours = j.value("colours", json::object());
    for (const auto& [key, value] : colours.items())
        s.colours[key] = engine::ColorFromJsonOr(value, engine::Color::grey());
    s.size = Num(j, "size", s.size);
    // The floors keep these durations above zero: a breath of 0 becomes 0.2 and a negative stride
    // becomes 0.1.
    s.breath = std::max(0.2f, Num(j, "breath", s.breath));
    s.stride = std::max(0.1f, Num(j, "stride", s.stride));
    s.lookAroundMin = Num(j, "lookAroundMin", s.lookAroundMin);
    // Needs lookAroundMin read first, so the range cannot be inverted: a minimum of 12 with no
    // maximum given lifts the default 9 to 12.
    s.lookAroundMax = std::max(s.lookAroundMin, Num(j, "lookAroundMax", s.lookAroundMax));
    if (auto p = j.find("position"); p != j.end() && p->is_array() && p->size() == 3)
        s.position = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>()};
    s.yaw = Num(j, "yaw", s.yaw);
    // Read as a float and cut towards zero, so 36.9 becomes 36.
    s.fTimeFor100PercentActive = static_cast<int>(Num(j, "fTimeFor100PercentActive", static_cast<float>(s.fTimeFor100PercentActive)));
    s.fTimeBetweenRecheck = Num(j, "fTimeBetweenRecheck", s.fTimeBetweenRecheck);
    return s;
}

namespace CreatureTemplates {

std::vector<CreatureStyle> ReadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that cannot be opened gives an empty loop and a warning
    // instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) engine::PlatformLog::Get().Warning("creature content: cannot list " + folder);
    // Directory iteration has no guaranteed order; sorting makes the result the same on each
    // machine.
    std::sort(files.begin(), files.end());
    std::vector<CreatureStyle> out;
    for (const auto& path : files) {
        std::ifstream f(path);
        // Parsing without exceptions yields a discarded value for bad text, which is not an
        // object. The single empty-name test below therefore covers missing, malformed and
        // nameless files.
        json j = json::parse(f, nullptr, false);
        CreatureStyle s = CreatureStyle::FromJson(j);
        if (s.name.empty()) engine::PlatformLog::Get().Warning("creature content: cannot read " + path.string());
        else out.push_back(std::move(s));
    }
    return out;
}

// The output model is left untouched when the name is not found.
bool Model(const CreatureStyle& style, CreatureModel& out) {
    for (const auto& [name, build] : Builders())
        if (name == style.name) {
            out = build(style);
            return true;
        }
    return false;
}

const std::vector<std::string>& ModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& b : Builders()) n.push_back(b.first);
        return n;
    }();
    return names;
}

void Register(engine::Resources& res, const std::vector<CreatureStyle>& styles) {
    for (const CreatureStyle& style : styles) {
        CreatureModel model;
        if (!Model(style, model)) {
            engine::PlatformLog::Get().Warning("creature content: no model for " + style.name);
            continue;
        }
        auto material = CreatureMaterial(style.name);
        // Everything is captured by value because the closure outlives this loop and the caller's
        // styles. Each instance is thus built from the same stored model and handed the same
        // material.
        res.AddTemplate(kFolder + style.name, [style, model, material](engine::Scene& scene, engine::Transform* parent) {
            engine::SceneObject* root = model.Build(scene, parent, style.name, material);
            // Placement, yaw and size go on the root alone, so the parts keep the proportions the
            // model gave them.
            root->transform()->SetLocalPosition(style.position);
            root->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, style.yaw, 0.0f));
            root->transform()->SetLocalScale(engine::Vector3::one() * style.size);
            model.SetUpAnimator(*root->AddComponent<engine::Animator>());
            auto* motion = root->AddComponent<CreatureAnimation>();
            motion->bWalkRestsAtHalf = model.WalkRestsAtHalf();
            motion->fLookAroundMin = style.lookAroundMin;
            motion->fLookAroundMax = style.lookAroundMax;
            return root;
        });
    }
}

} // namespace CreatureTemplates

} // namespace Verdane
