#include "decoration/ObjectUnlockManager.h"

#include "core/logging/DebugTools.h"
#include "decoration/PassiveDecorationManager.h"
#include "engine/math/Geometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "simulation/TimeManager.h"
#include "ui/StoreUI.h"

namespace Verdane {

void ObjectUnlockManager::Update() {
    timer += time().deltaTime;
    if (l_TimedDecorations.empty() || timer <= kStartDelaySeconds) return;
    PlayEffects();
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
        const bool firstTime = !l_oSpawned[i].bEffectPlayed;
        l_oSpawned[i] = {engine::Weak<engine::SceneObject>(spawned), spawned != nullptr, true};
        if (spawned && firstTime) l_oAwaitingEffect.emplace_back(spawned, time().frameCount);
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
    if (StoreUI* catalogue = StoreUI::Instance()) catalogue->SpawnNewDecorationCard(*t);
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
        l_oSpawned[i].object = {};
        l_oSpawned[i].bSpawned = false;
    }
}

} // namespace Verdane

namespace Verdane {

// Where the new object shows once its walker has placed it (two frames on, whatever order the
// components run in): the middle of what it draws.
void ObjectUnlockManager::PlayEffects() {
    const int now = time().frameCount;
    std::vector<engine::SceneObject*> ready;
    std::erase_if(l_oAwaitingEffect, [&](const auto& a) {
        if (now < a.second + 2) return false;
        if (engine::SceneObject* o = a.first.Get()) ready.push_back(o);
        return true;
    });
    if (!oUnlockEffect.build) return;
    for (engine::SceneObject* spawned : ready) {
        bool any = false;
        engine::Bounds box;
        for (engine::MeshRenderer* r : spawned->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            engine::Bounds b;
            if (!r->WorldBounds(b)) continue;
            if (any) box.Encapsulate(b);
            else box = b;
            any = true;
        }
        if (!any) continue;
        engine::SceneObject* effect = scene()->Instantiate(oUnlockEffect);
        if (effect) effect->transform()->SetPosition(box.center);
    }
}

} // namespace Verdane
