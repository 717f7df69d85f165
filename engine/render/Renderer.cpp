/*
 * Enters the renderer in its scene's RenderWorld when enabled and takes it out when disabled.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void Renderer::OnEnable() { scene()->Service<RenderWorld>().AddOther(this); }
void Renderer::OnDisable() { scene()->Service<RenderWorld>().RemoveOther(this); }

} // namespace engine
