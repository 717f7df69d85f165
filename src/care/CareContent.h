// Builds the care objects of the main scene from content/care/care.json: the water manager with
// its stream, landing point and water surface; the weed spawner "WeedObjects" with the registered
// weed templates; and the low-water warning panel. Missing keys keep the components' defaults.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Resources;
class Scene;
class SceneObject;
class Transform;
} // namespace engine

namespace Verdane {

class LowWaterIndicator;
class WaterManager;
class WeedSpawning;

namespace CareContent {

/// The parsed file, or a null value (logged) when it cannot be read.
nlohmann::json ReadFile(const std::string& a_sPath);

/// The "water" values onto a manager (stream and surface objects are not touched).
void ApplyWater(const nlohmann::json& a_oWater, WaterManager& a_oManager);
/// "WaterManager" with children "WaterParticleOffset" / "WaterStream" and, unless the scene
/// already has a surface to use, "WaterPlane". The watering ray and the stream's collisions only
/// meet the soil layer (content "soilLayer").
WaterManager* BuildWaterManager(engine::Scene& a_oScene, const nlohmann::json& a_oCare,
                                engine::Transform* a_tParent = nullptr, engine::SceneObject* a_oWaterPlane = nullptr);
/// Registers the weed templates and builds "WeedObjects" with a spawner that uses all of them.
WeedSpawning* BuildWeedSpawner(engine::Scene& a_oScene, const nlohmann::json& a_oCare,
                               engine::Transform* a_tParent = nullptr);
/// "LowWaterWarning" under a canvas: a hidden panel whose image group flashes, listening to the
/// manager's water level.
LowWaterIndicator* BuildLowWaterIndicator(engine::Scene& a_oScene, const nlohmann::json& a_oCare,
                                          WaterManager& a_oManager, engine::Transform* a_tCanvas);

} // namespace CareContent

} // namespace Verdane
