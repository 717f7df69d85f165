/*
 * Forwards an event's name to the sendEvent link of the scene's UIStateManager, and does nothing
 * when either is absent.
 */
#include "ui/UsageEvent.h"

#include "engine/scene/Scene.h"
#include "ui/UIStateManager.h"

namespace Verdane {

void SendUsageEvent(engine::Scene& a_scene, const std::string& a_sName, const UsageKeys&) {
    UIStateManager* m = a_scene.FindObjectOfType<UIStateManager>(true);
    if (m && m->links.sendEvent) m->links.sendEvent(a_sName);
}

} // namespace Verdane
