/*
 * Reads the creature styles under the content folder and hands them, with the scene's resources,
 * to the template registration in one go.
 */
#include "CreatureAssembly.h"

#include "decoration/CreatureTemplates.h"
#include "engine/scene/Scene.h"

namespace VerdaneApp {

void AssembleCreatures(engine::Scene& scene, const std::string& contentDir) {
    std::vector<Verdane::CreatureStyle> styles = Verdane::CreatureTemplates::ReadFolder(contentDir + "/creatures");
    Verdane::CreatureTemplates::Register(scene.resources(), styles);
}

} // namespace VerdaneApp
