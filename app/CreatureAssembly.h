// The creatures of the garden: registers the creature templates of content/creatures under
// "Prefabs/Animals/", and developer keys to look at them until the passive decorations spawn them.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace VerdaneApp {

void AssembleCreatures(engine::Scene& a_oScene, const std::string& a_sContentDir);

} // namespace VerdaneApp
