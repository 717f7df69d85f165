#include "decoration/ObjectUnlockManager.h"

#include "core/logging/DebugTools.h"
#include "decoration/CatalogueCardsStandIn.h"
#include "decoration/PassiveDecorationManager.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "simulation/TimeManager.h"

namespace Verdane {

void ObjectUnlockManager::Update() {
    timer += time().deltaTime;
    if (l_TimedDecorations.empty() || timer <= kStartDelaySeconds) return;
    RearmRemovedObjects();
    const TimeManager* clock = TimeManager::Instance();
    HandleTimedUnlocks(clock ? static_cast<float>(clock->GetTreeAge()) : 0.0f);
}

void ObjectUnlockManager::HandleTimedUnlocks(float TotalTimePassed) {
    l_oSpawned.resize(l_TimedDecorations.size());
    for (size_t i = 0; i < l_TimedDecorations.size(); ++i) {
        TimedDecorations& entry = l_TimedDecorations[i];
        if (entry.Unlocked || !(TotalTimePassed > entry.timeInHours)) continue;
        Fire(entry);
        entry.Unlocked = true;
        if (entry.NonPassive) continue;
        PassiveDecorationManager* passive = PassiveDecorationManager::Instance();
        engine::SceneObject* spawned = passive ? passive->SpawnPassiveDecoration(entry.name) : nullptr;
        l_oSpawned[i] = {engine::Weak<engine::SceneObject>(spawned), spawned != nullptr};
    }
}

void ObjectUnlockManager::Fire(TimedDecorations& a_oEntry) {
    if (!a_oEntry.NonPassive) return;
    const engine::Template* t = scene()->resources().LoadTemplate(kCatalogueFolder + a_oEntry.name);
    // The catalogue has nothing to show for a template that does not exist.
    if (!t) {
        TarnwickCore::DebugTools::Log("Couldn't find timed unlock decoration named " + a_oEntry.name);
        return;
    }
    scene()->Service<CatalogueCardsStandIn>().SpawnNewDecorationCard(*t);
}

// Opening a tree clears the passive objects. One an unlock brought belongs to the tree's age, not
// to the run: it is offered again, and comes back if the tree now open is old enough. A card stays
// in the catalogue and is not offered twice.
void ObjectUnlockManager::RearmRemovedObjects() {
    l_oSpawned.resize(l_TimedDecorations.size());
    for (size_t i = 0; i < l_TimedDecorations.size(); ++i) {
        TimedDecorations& entry = l_TimedDecorations[i];
        const Spawned& s = l_oSpawned[i];
        if (!entry.Unlocked || entry.NonPassive || !s.bSpawned || s.object.Get()) continue;
        entry.Unlocked = false;
        l_oSpawned[i] = {};
    }
}

} // namespace Verdane
