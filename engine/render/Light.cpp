/*
 * Keeps the light registered with its scene's RenderWorld exactly between enabling and disabling.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void Light::OnEnable() { scene()->Service<RenderWorld>().Add(this); }
void Light::OnDisable() { scene()->Service<RenderWorld>().Remove(this); }

} // namespace engine
