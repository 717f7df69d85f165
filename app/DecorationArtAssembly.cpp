/*
 * Reads decorations.json, registers templates from it with the scene's resources and logs how many
 * decorations and timed unlocks resulted. The returned art must be kept, since the lock marker's
 * settings reach the decoration manager through it.
 */
#include "DecorationArtAssembly.h"

#include <nlohmann/json.hpp>

#include "engine/platform/PlatformLog.h"
#include "engine/scene/Scene.h"

namespace VerdaneApp {

Verdane::DecorationArt AssembleDecorationArt(engine::Scene& scene, const std::string& contentDir) {
    nlohmann::json content =
        Verdane::DecorationTemplates::ReadFile(contentDir + "/decorations/decorations.json");
    Verdane::DecorationArt art = Verdane::DecorationTemplates::Register(scene.resources(), content);
    engine::PlatformLog::Get().Info("Registered " + std::to_string(art.decorations.size()) +
                                    " decorations and " + std::to_string(art.timedUnlocks.size()) +
                                    " timed-unlock decorations");
    return art;
}

} // namespace VerdaneApp
