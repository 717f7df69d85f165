/*
 * Spawns passive objects by name under this object and tracks them through weak references, so
 * they can be cleared together. One instance per run is reachable through Instance(): Awake claims
 * that place, and Start then fills an empty list with the current species' animal.
 */
#include "decoration/PassiveDecorationManager.h"

#include "core/logging/DebugTools.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"

namespace Verdane {

void PassiveDecorationManager::Awake() {
    // The first to wake keeps the place and a later one destroys its own whole object. If the
    // first has since died, its reference is empty and the newcomer takes over.
    if (PassiveDecorationManager* first = instance_.Get(); first && first != this) {
        TarnwickCore::DebugTools::Log("An instance already exists: " + first->gameObject()->name());
        scene()->Destroy(gameObject());
        return;
    }
    instance_ = engine::Weak<PassiveDecorationManager>(this);
}

// A tree that was made rather than opened (the very first one) never had its species set, and so
// never got its creature: it comes here.
void PassiveDecorationManager::Start() {
    // Anything already spawned means the creature must not be added a second time.
    if (!PassiveDecorations.empty()) return;
    const TreeTypeManager* types = TreeTypeManager::Instance();
    const auto type = types ? types->Current() : nullptr;
    if (type && !type->sAnimalName.empty()) SpawnPassiveDecoration(type->sAnimalName);
}

engine::SceneObject* PassiveDecorationManager::SpawnPassiveDecoration(const std::string& a_sName) {
    const engine::Template* t = scene()->resources().LoadTemplate(kFolder + a_sName);
    if (!t) {
        TarnwickCore::DebugTools::Log("Couldn't find passive decoration named " + a_sName);
        return nullptr;
    }
    engine::SceneObject* o = scene()->Instantiate(*t, transform(), true);
    if (!o) return nullptr;
    o->SetName(a_sName);
    PassiveDecorations.emplace_back(o);
    return o;
}

void PassiveDecorationManager::DestroyExistingDecorations() {
    // Objects that died on their own are skipped.
    for (const engine::Weak<engine::SceneObject>& o : PassiveDecorations)
        if (engine::SceneObject* alive = o.Get()) scene()->Destroy(alive);
    PassiveDecorations.clear();
}

} // namespace Verdane
