/*
 * Forwards placing to the decoration manager's instance; the scene arguments are not used, and
 * without a manager both functions return false.
 */
#include "ui/DecorationPlacer.h"

#include "decoration/DecorationManager.h"
#include "engine/scene/Scene.h"

namespace Verdane {

bool CanPlaceDecorations(engine::Scene&) { return DecorationManager::Instance() != nullptr; }

bool PlaceDecoration(engine::Scene&, const engine::Template& a_oTemplate) {
    DecorationManager* manager = DecorationManager::Instance();
    return manager && manager->PlaceDecoration(a_oTemplate);
}

} // namespace Verdane
