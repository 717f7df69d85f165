// The creatures of the garden: registers the creature models of content/creatures under
// "Prefabs/Animals/" (the ambience assembly then gives each its paths and presence).
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace VerdaneApp {

void AssembleCreatures(engine::Scene& a_oScene, const std::string& a_sContentDir);

} // namespace VerdaneApp
