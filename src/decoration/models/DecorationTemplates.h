// The decoration content (content/decorations/decorations.json) as resources: a template per
// decoration under "Prefabs/Decorations/<Name>" and per timed-unlock decoration under
// "Prefabs/TimedUnlockDecorations/<Name>", each with a box collider fitted to its model and
// materials that answer "_Selected" and "_Locked", and the catalogue preview's PreviewSettings
// that bring every model to one size; an icon per template under
// "StoreIcons/<Name>", painted when first loaded; and the lock marker with its effect curve.
// Models are built when first needed, so registering costs no more than reading the file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "decoration/models/ModelKit.h"
#include "engine/curves/AnimationCurve.h"

namespace engine {
class Material;
class Resources;
} // namespace engine

namespace Verdane {

/// What the decoration manager takes from the content: the lock marker and its effect.
struct DecorationArt {
    std::vector<std::string> decorations;  // names registered under kDecorationFolder
    std::vector<std::string> timedUnlocks; // names registered under kTimedUnlockFolder
    std::string sLockTemplate;             // resource path of the lock marker template
    engine::AnimationCurve oLockVisualEffect;
    float fLockAnimationTime = 1.0f;
};

namespace DecorationTemplates {

inline constexpr const char* kDecorationFolder = "Prefabs/Decorations";
inline constexpr const char* kTimedUnlockFolder = "Prefabs/TimedUnlockDecorations";
inline constexpr const char* kIconFolder = "StoreIcons";
inline constexpr const char* kLockTemplate = "Prefabs/LockMarker";
inline constexpr const char* kTag = "DecorativeObject";
inline constexpr const char* kLogTag = "Decorations";

/// The content file as JSON; null (and a log line) when it cannot be read.
nlohmann::json ReadFile(const std::string& a_sPath);
/// Registers everything the content names; entries with an unknown model, no name or a name
/// already taken are logged and left out.
DecorationArt Register(engine::Resources& a_oResources, const nlohmann::json& a_content);
/// The lit, vertex-coloured material of a surface, with "_Selected" and "_Locked" at 0; glowing
/// surfaces also carry "_Emission" 1.
std::shared_ptr<engine::Material> MakeMaterial(Models::Surface a_eSurface);

} // namespace DecorationTemplates

} // namespace Verdane
