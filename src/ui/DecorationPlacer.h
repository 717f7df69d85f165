// The catalogue's way of placing a decoration: the decoration manager puts it on a free spot of
// the soil. False when the scene has none; the catalogue then offers no place control.
#pragma once

namespace engine {
class Scene;
struct Template;
} // namespace engine

namespace Verdane {

bool PlaceDecoration(engine::Scene& a_scene, const engine::Template& a_oTemplate);
bool CanPlaceDecorations(engine::Scene& a_scene);

} // namespace Verdane
