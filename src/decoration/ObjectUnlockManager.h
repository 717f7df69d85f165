// Unlocks by tree age: from 20 seconds after start, every entry of the list whose age the open
// tree has passed fires once, spawning its passive object or handing its decoration to the
// catalogue as a new card.
#pragma once

#include <vector>

#include "decoration/TimedDecorations.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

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

protected:
    void Update() override;

private:
    void Fire(TimedDecorations& a_oEntry);
    void RearmRemovedObjects();

    struct Spawned {
        engine::Weak<engine::SceneObject> object;
        bool bSpawned = false; // false: the template was missing, and stays so
    };
    /// What each passive entry spawned, by entry index.
    std::vector<Spawned> l_oSpawned;
};

} // namespace Verdane
