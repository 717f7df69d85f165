// The pots as authored content (content/pots/Pot_*.json, one pot a file): each becomes a template
// "Prefabs/Pots/<name>" whose children are the body "Pot" and the soil "Dirt", with PotSettings
// (water values) and the catalogue's preview placement on the template itself.
//
// A pot file: "name"; "outline" {"shape": "round"|"oval"|"rectangle", "segments", "halfX", "halfZ",
// "scallops", "scallopDepth", "scallopFrom"}; "flatShading"; "colours" {key: colour}, where "body"
// is the default and "lip" colours the top "lipDepth" units; "unglazed" [keys] (raw clay where the
// glaze stops); "material" {"color", "gloss", "speciesTint"}; "profile" [[offset, height, key?], ...]
// bottom to top, up the outside and down the inside; "feet" and "studs" lists of
// {"count", "angle", "offset", "y", "radius", "height", "dome", "colour"}; "soil" {"color",
// "wetColor", "profile"}; "water" {"scaleMultiplier", "heightRange"}; "preview" {"scale",
// "rotation", "offset"}. Offsets are measured out from the outline's core (for a round pot: radii).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "decoration/PotMeshBuilder.h"
#include "decoration/PotOutline.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Mesh;
class Resources;
} // namespace engine

namespace Verdane {

/// Small round parts set around the pot: feet below it, studs on its wall.
struct PotKnobs {
    int count = 0;
    float angle = 0.0f;  // of the first, degrees from +x towards +z
    float offset = 0.0f; // out from the outline's core
    float y = 0.0f;      // height of the part's base
    float radius = 6.0f;
    float height = 6.0f;
    float dome = 0.7f;
    engine::Color colour = engine::Color::white();
};

struct PotDefinition {
    std::string name;
    PotOutline outline;
    bool flatShading = true;
    std::vector<PotProfilePoint> profile;
    std::vector<PotKnobs> feet, studs;
    engine::Color materialColour = engine::Color::white();
    float gloss = 0.0f;       // 0 matt clay, 1 a glossy glaze
    float speciesTint = 0.0f; // how far the glaze takes the species' pot colour
    std::vector<PotProfilePoint> soil;
    engine::Color soilColour{0.45f, 0.33f, 0.26f, 1.0f};
    engine::Color soilWetColour{0.35f, 0.25f, 0.19f, 1.0f};
    std::optional<std::pair<engine::Vector2, engine::Vector2>> water; // scale multiplier, height range
    float previewScale = 1.0f;
    engine::Vector3 previewRotation, previewOffset;
};

/// The meshes and materials of one pot, shared by every copy of its template.
struct PotAssets {
    std::shared_ptr<engine::Mesh> body, soil;
    std::shared_ptr<engine::Material> bodyMaterial, soilMaterial;
};

namespace PotTemplates {

inline constexpr const char* kBodyName = "Pot";
inline constexpr const char* kSoilName = "Dirt";
inline constexpr const char* kTemplateTag = "PotPrefab";

/// One pot file's values; a pot without a name or without both profiles is none (logged).
std::optional<PotDefinition> FromJson(const nlohmann::json& a_oPot);
/// Every Pot_*.json in the folder, in file-name order; unreadable files are logged and skipped.
std::vector<PotDefinition> ReadFolder(const std::string& a_sFolder);
PotAssets Build(const PotDefinition& a_oPot);
/// Registers "Prefabs/Pots/<name>" for each pot; the soil materials draw the wet patch this wide.
void Register(engine::Resources& a_oResources, const std::vector<PotDefinition>& a_oPots, float a_fWetPatchRadius);

} // namespace PotTemplates

} // namespace Verdane
