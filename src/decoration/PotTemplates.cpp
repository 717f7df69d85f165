/*
 * Turns pot descriptions in JSON into templates that PotSelection can load. ReadFolder parses the
 * files and FromJson fills a PotDefinition, rejecting a pot without a name, a body profile or a
 * soil profile. Build sweeps the meshes and makes the body material, and Register adds the soil
 * material and stores a builder under the pot's path. Meshes are made once, at registration, so
 * the builder itself only creates objects and components.
 */
#include "decoration/PotTemplates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "care/WaterManager.h"
#include "decoration/PotSelection.h"
#include "decoration/PotSettings.h"
#include "engine/curves/CurveJson.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane::PotTemplates {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// A missing key and a value of the wrong type are treated alike, so a bad number in the content
// falls back to its default instead of throwing.
float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

Vector2 Pair(const json& j, const char* key, Vector2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// All three numbers or none: anything else yields the zero vector, which AddSettings reads as no
// change to the preview.
Vector3 Triple(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) return {};
    for (const json& v : *it)
        if (!v.is_number()) return {};
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

PotOutline ReadOutline(const json& j) {
    PotOutline o;
    const std::string shape = j.value("shape", std::string("round"));
    // Any other word, a misspelt one included, leaves the outline round.
    if (shape == "oval") o.shape = PotOutline::Shape::Oval;
    else if (shape == "rectangle") o.shape = PotOutline::Shape::Rectangle;
    o.segments = static_cast<int>(Num(j, "segments", static_cast<float>(o.segments)));
    o.halfX = Num(j, "halfX", 0.0f);
    o.halfZ = Num(j, "halfZ", 0.0f);
    o.scallops = static_cast<int>(Num(j, "scallops", 0.0f));
    o.scallopDepth = Num(j, "scallopDepth", 0.0f);
    o.scallopFrom = Num(j, "scallopFrom", 0.0f);
    return o;
}

// The pot's named colours; the alpha of each is its glaze: 0 for the keys left unglazed.
class Palette {
public:
    Palette(const json& pot, const std::string& name) : name_(name) {
        std::set<std::string> raw;
        for (const json& k : pot.value("unglazed", json::array()))
            if (k.is_string()) raw.insert(k.get<std::string>());
        const json colours = pot.value("colours", json::object());
        for (const auto& [key, value] : colours.items()) {
            Color c = engine::ColorFromJsonOr(value, Color::white());
            // Replaces whatever alpha the content gave, since alpha carries the glaze here.
            c.a = raw.count(key) ? 0.0f : 1.0f;
            colours_[key] = c;
        }
        // Get falls back to this entry with at(), which would throw if it were missing.
        if (!colours_.count("body")) colours_["body"] = Color::white();
    }
    bool Has(const std::string& key) const { return colours_.count(key) != 0; }
    Color Get(const std::string& key) const {
        auto it = colours_.find(key);
        if (it != colours_.end()) return it->second;
        engine::PlatformLog::Get().Warning("pot " + name_ + ": no colour named " + key);
        return colours_.at("body");
    }

private:
    std::string name_;
    std::map<std::string, Color> colours_;
};

// Points [offset, height] or [offset, height, colour key]; without a key the top lipDepth units
// take "lip" (when the pot has one) and the rest "body".
std::vector<PotProfilePoint> ReadProfile(const json& points, const Palette* palette, float lipDepth) {
    std::vector<PotProfilePoint> out;
    if (!points.is_array()) return out;
    // The highest point must be known before colours are chosen, because the lip is measured down
    // from it: with a top of 60 and a lipDepth of 6, points from 54 upwards take "lip".
    float top = -1e30f;
    for (const json& p : points)
        if (p.is_array() && p.size() >= 2 && p[1].is_number()) top = std::max(top, p[1].get<float>());
    for (const json& p : points) {
        // One malformed point discards the whole profile rather than leaving a wall with a piece
        // missing; FromJson then skips the pot.
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) return {};
        const Vector2 at{p[0].get<float>(), p[1].get<float>()};
        Color c = Color::white();
        if (palette) {
            std::string key = at.y >= top - lipDepth && palette->Has("lip") ? "lip" : "body";
            if (p.size() >= 3 && p[2].is_string()) key = p[2].get<std::string>();
            c = palette->Get(key);
        }
        out.push_back({at, c});
    }
    // A single point spans no wall, so it counts as no profile.
    return out.size() >= 2 ? out : std::vector<PotProfilePoint>{};
}

std::vector<PotKnobs> ReadKnobs(const json& list, const Palette& palette) {
    std::vector<PotKnobs> out;
    if (!list.is_array()) return out;
    for (const json& j : list) {
        if (!j.is_object()) continue;
        PotKnobs k;
        k.count = static_cast<int>(Num(j, "count", 0.0f));
        k.angle = Num(j, "angle", k.angle);
        k.offset = Num(j, "offset", k.offset);
        k.y = Num(j, "y", k.y);
        k.radius = Num(j, "radius", k.radius);
        k.height = Num(j, "height", k.height);
        k.dome = Num(j, "dome", k.dome);
        k.colour = palette.Get(j.value("colour", std::string("body")));
        // A group that leaves out its count has 0 and is dropped here, which also keeps AddKnobs
        // from placing nothing.
        if (k.count > 0) out.push_back(k);
    }
    return out;
}

void ReadMaterial(const json& j, PotDefinition& p) {
    p.materialColour = engine::ColorFromJsonOr(j.value("color", json()), p.materialColour);
    p.gloss = Num(j, "gloss", p.gloss);
    p.speciesTint = Num(j, "speciesTint", p.speciesTint);
}

void ReadSoil(const json& j, PotDefinition& p) {
    // Without a palette the soil points stay white; the dry and wet colours go to the soil
    // material instead.
    p.soil = ReadProfile(j.value("profile", json()), nullptr, 0.0f);
    p.soilColour = engine::ColorFromJsonOr(j.value("color", json()), p.soilColour);
    p.soilWetColour = engine::ColorFromJsonOr(j.value("wetColor", json()), p.soilWetColour);
}

void ReadWaterAndPreview(const json& j, PotDefinition& p) {
    if (auto w = j.find("water"); w != j.end() && w->is_object()) {
        // Made just to read the default values, so a water block with only one of its keys still
        // gets both. Without the block p.water stays empty, and PotSelection reverts to the
        // default water settings.
        PotSettings defaults;
        p.water = std::pair{Pair(*w, "scaleMultiplier", defaults.vWaterPlaneScaleMultiplier),
                            Pair(*w, "heightRange", defaults.vWaterHeightRange)};
    }
    const json& preview = j.value("preview", json::object());
    p.previewScale = Num(preview, "scale", 1.0f);
    p.previewRotation = Triple(preview, "rotation");
    p.previewOffset = Triple(preview, "offset");
}

// Feet hang from their base; studs stand out of the wall.
void AddKnobs(const PotDefinition& p, const std::vector<PotKnobs>& list, bool feet,
              std::vector<std::shared_ptr<engine::Mesh>>& keep, std::vector<std::pair<const engine::Mesh*, engine::Matrix4x4>>& parts) {
    for (const PotKnobs& k : list) {
        auto mesh = PotMeshBuilder::Knob(k.radius, k.height, k.dome, p.flatShading ? 8 : 14, k.colour, p.flatShading);
        // The parts list holds bare pointers, so keep has to own the meshes until Build has merged
        // them.
        keep.push_back(mesh);
        for (int i = 0; i < k.count; ++i) {
            // Spreads the copies evenly over a full turn: three knobs starting at 30 degrees stand
            // at 30, 150 and 270.
            const float angle = k.angle + 360.0f * static_cast<float>(i) / static_cast<float>(k.count);
            const float rad = angle * engine::Mathf::Deg2Rad;
            // PointToward leaves the scallops out, so a stud high on a petalled rim is placed
            // against the plain wall.
            const Vector3 at = p.outline.PointToward(angle, k.offset, k.y);
            const Vector3 axis = feet ? Vector3::down() : Vector3{std::cos(rad), 0.0f, std::sin(rad)};
            parts.emplace_back(mesh.get(), PotMeshBuilder::PlaceAlong(at, axis));
        }
    }
}

std::shared_ptr<engine::Material> BodyMaterial(const PotDefinition& p) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Lit);
    m->SetName(p.name + "_Body");
    m->SetColor("_Color", p.materialColour);
    m->SetFloat("_VertexColor", 1.0f);
    m->SetFloat("_Gloss", p.gloss);
    m->SetFloat("_SpeciesTint", p.speciesTint);
    m->SetFloat("_ReceiveShadows", 1.0f); // the tree's shadow falls into the pot
    return m;
}

std::shared_ptr<engine::Material> SoilMaterial(const PotDefinition& p, float wetPatchRadius) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Soil);
    m->SetName(p.name + "_Dirt");
    m->SetColor("_Color", p.soilColour);
    m->SetColor("_WetColor", p.soilWetColour);
    // Starting values: when the pot goes onto a target tagged "Dirt", CarrySoilState overwrites
    // wetness and softness with those the old soil material has. The radius is not carried over;
    // it is the same for each pot of one Register call.
    m->SetFloat("_SoilWetness", 1.0f);
    m->SetFloat("_CircleSoftness", WaterManager::kNoPatchSoftness);
    m->SetFloat("_CircleRadius", wetPatchRadius);
    m->SetFloat("_ReceiveShadows", 1.0f);
    return m;
}

engine::SceneObject* Part(engine::Scene& scene, const char* name, engine::Transform* parent,
                          std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::MeshFilter>(std::move(mesh));
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    return o;
}

void AddSettings(const PotDefinition& p, engine::SceneObject& root) {
    const bool preview = p.previewScale != 1.0f || p.previewRotation.SqrMagnitude() > 0.0f ||
                         p.previewOffset.SqrMagnitude() > 0.0f;
    if (!p.water && !preview) return;
    PreviewSettings* s = nullptr;
    // PotSettings is also a PreviewSettings, so one component serves both purposes. The plain one
    // is added when only the preview differs from its defaults, and the water settings then stay
    // at theirs.
    if (p.water) {
        auto* pot = root.AddComponent<PotSettings>();
        pot->vWaterPlaneScaleMultiplier = p.water->first;
        pot->vWaterHeightRange = p.water->second;
        s = pot;
    } else {
        s = root.AddComponent<PreviewSettings>();
    }
    s->fPreviewScaleMultiplier = p.previewScale;
    s->vParentRotation = p.previewRotation;
    s->vParentPositionOffset = p.previewOffset;
}

} // namespace

std::optional<PotDefinition> FromJson(const json& j) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        engine::PlatformLog::Get().Warning("pot content: a pot without a name is skipped");
        return std::nullopt;
    }
    PotDefinition p;
    p.name = j["name"].get<std::string>();
    // Comes before the profile and the knobs, which look their colours up in it.
    Palette palette(j, p.name);
    p.outline = ReadOutline(j.value("outline", json::object()));
    p.flatShading = j.value("flatShading", true);
    p.profile = ReadProfile(j.value("profile", json()), &palette, Num(j, "lipDepth", 6.0f));
    p.feet = ReadKnobs(j.value("feet", json()), palette);
    p.studs = ReadKnobs(j.value("studs", json()), palette);
    ReadMaterial(j.value("material", json::object()), p);
    ReadSoil(j.value("soil", json::object()), p);
    ReadWaterAndPreview(j, p);
    if (p.profile.empty() || p.soil.empty()) {
        engine::PlatformLog::Get().Warning("pot content: " + p.name + " needs a body and a soil profile; skipped");
        return std::nullopt;
    }
    return p;
}

std::vector<PotDefinition> ReadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a missing folder gives an empty range and the warning below instead of
    // an exception. Only names that start with "Pot_" and end in ".json" are taken.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.path().filename().string().rfind("Pot_", 0) == 0)
            files.push_back(entry.path());
    if (ec) engine::PlatformLog::Get().Warning("pot content: cannot list " + folder);
    // Directory order is unspecified; sorting makes the order of the pots repeatable.
    std::sort(files.begin(), files.end());
    std::vector<PotDefinition> out;
    for (const auto& path : files) {
        std::ifstream f(path);
        // Parsing with exceptions off returns a discarded value for malformed or unopened files,
        // so a broken file costs only its own pot.
        json j = json::parse(f, nullptr, false);
        if (j.is_discarded()) {
            engine::PlatformLog::Get().Warning("pot content: cannot read " + path.string());
            continue;
        }
        if (auto pot = FromJson(j)) out.push_back(std::move(*pot));
    }
    return out;
}

PotAssets Build(const PotDefinition& p) {
    PotAssets a;
    auto shell = PotMeshBuilder::Sweep(p.outline, p.profile, p.flatShading);
    // Without knobs the shell is the body as it stands. Otherwise everything is merged into one
    // mesh, since PotSelection takes over a single body part.
    if (p.feet.empty() && p.studs.empty()) {
        a.body = shell;
    } else {
        std::vector<std::shared_ptr<engine::Mesh>> keep;
        std::vector<std::pair<const engine::Mesh*, engine::Matrix4x4>> parts{{shell.get(), engine::Matrix4x4::identity()}};
        AddKnobs(p, p.feet, true, keep, parts);
        AddKnobs(p, p.studs, false, keep, parts);
        a.body = engine::MeshBuilder::Merge(parts);
    }
    // The soil follows the walls where they meet it, below any petals of the rim.
    PotOutline soil = p.outline;
    soil.scallops = 0;
    a.soil = PotMeshBuilder::SoilSweep(soil, p.soil, p.flatShading);
    a.bodyMaterial = BodyMaterial(p);
    // The soil material is still unset here: it needs the wet patch radius, which Register
    // supplies.
    return a;
}

void Register(engine::Resources& res, const std::vector<PotDefinition>& pots, float wetPatchRadius) {
    const engine::Quaternion soilRotation = engine::Quaternion::Euler(-90, 0, 0);
    for (const PotDefinition& pot : pots) {
        PotAssets a = Build(pot);
        a.soilMaterial = SoilMaterial(pot, wetPatchRadius);
        // Recover looks its fallback up under this kind of path, so a pot named "Pot_1" has to be
        // among the templates for it to work. The builder captures the pot and its assets by
        // value, so it does not depend on the pots list, and the copies it makes share the same
        // meshes and materials.
        res.AddTemplate(std::string(PotSelection::sPotFolder) + pot.name,
                        [pot, a, soilRotation](engine::Scene& scene, engine::Transform* parent) {
            engine::SceneObject* root = scene.CreateObject(pot.name, parent);
            root->SetTag(kTemplateTag);
            // PotSelection::SortParts tells the parts apart by name: kSoilName has to contain
            // "dirt", in upper or lower case, and kBodyName must not.
            Part(scene, kBodyName, root->transform(), a.body, a.bodyMaterial);
            Part(scene, kSoilName, root->transform(), a.soil, a.soilMaterial)->transform()->SetLocalRotation(soilRotation);
            AddSettings(pot, *root);
            return root;
        });
    }
}

} // namespace Verdane::PotTemplates
