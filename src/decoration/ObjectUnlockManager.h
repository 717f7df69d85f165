// Unlocks by tree age: from 20 seconds after start, every entry of the list whose age the open
// tree has passed fires once, spawning its passive object or handing its decoration to the
// catalogue as a new card.
#pragma once

#include <utility>
#include <vector>

#include "decoration/TimedDecorations.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class ObjectUnlockManager : public engine::Component {
public:
    static constexpr const char* kCatalogueFolder = "Prefabs/TimedUnlockDecorations/";
    static constexpr float kStartDelaySeconds = 20.0f;

    /// Fires every entry not yet unlocked whose age in hours TotalTimePassed exceeds.
    void HandleTimedUnlocks(float TotalTimePassed);

    std::vector<TimedDecorations> l_TimedDecorations;
    float timer = 0.0f;
    /// A one-off effect made where a passive unlock first appears in a run; none when unset.
    engine::Template oUnlockEffect;

protected:
    void Update() override;

private:
    void Fire(TimedDecorations& a_oEntry);
    void RearmRemovedObjects();

    void PlayEffects();

    struct Spawned {
        engine::Weak<engine::SceneObject> object;
        bool bSpawned = false; // false: the template was missing, and stays so
        bool bEffectPlayed = false;
    };
    /// What each passive entry spawned, by entry index.
    std::vector<Spawned> l_oSpawned;
    /// Spawned lately, with the frame: the effect follows once they have taken their place.
    std::vector<std::pair<engine::Weak<engine::SceneObject>, int>> l_oAwaitingEffect;
};

} // namespace Verdane
