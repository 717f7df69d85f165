// The decorations' art: their templates, icons and the lock marker, from content/decorations.
#pragma once

#include <string>

#include "decoration/models/DecorationTemplates.h"

namespace engine {
class Scene;
}

namespace VerdaneApp {

// Registers the templates with the scene's resources; what the decoration manager takes from
// the content (the lock marker's path, its effect curve and length) comes back.
Verdane::DecorationArt AssembleDecorationArt(engine::Scene& scene, const std::string& contentDir);

} // namespace VerdaneApp
