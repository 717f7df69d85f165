/*
 * Logs a reminder on every platform, then switches off the renderers unless the platform is the
 * editor or deactivateInBuild is off.
 */
#include "core/components/PlaceholderMarker.h"

#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void PlaceholderMarker::OnEnable() {
    DebugTools::Log("I'm a placeholder prefab! I should be replaced before release!", "PLACEHOLDER PREFAB",
                    LogMessageColour::Purple);
    const bool inAuthoringTool = scene()->Service<engine::PlatformServices>().app().Platform() == engine::PlatformKind::Editor;
    if (!deactivateInBuild || inAuthoringTool) return;
    // Only the renderers are switched off; the object stays active.
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
}

} // namespace TarnwickCore
