// Owns the weeds of the pot: spawns one per weed period at a random free spot of the soil while
// fewer than the limit exist, rebuilds saved ones, moves them onto a new pot's soil and removes
// them. Weeds are children of this object, kept in spawn order.
#pragma once

#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Resources.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class WeedGrowth;

class WeedSpawning : public TarnwickCore::BehaviourExtended {
public:
    static constexpr const char* kTemplatePrefix = "Weed_";
    static constexpr float kFreeRadius = 5.0f;
    static constexpr int kAttemptsPerPeriod = 20;

    void SpawnWeedsTimer(float a_fTimePassed);
    bool SpawnWeedAtRandom();
    /// A zero scale means "a fresh random size around the template's".
    engine::SceneObject* SpawnWeed(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                   engine::Vector3 a_vRotation, engine::Vector3 a_vScale);
    /// Rebuilds a saved weed fully grown; a type that matches no template spawns nothing.
    void LoadWeed(const std::string& a_sWeedType, engine::Vector3 a_vPosition, engine::Vector3 a_vRotation,
                  engine::Vector3 a_vScale);
    void RemoveWeed(WeedGrowth* ToRemove);
    void DestroyAllWeeds();
    /// Drops every weed onto the soil below it; weeds with no soil below are removed.
    void RepositionAllWeeds();

    /// The live weeds in spawn order.
    std::vector<WeedGrowth*> LiveWeeds() const;
    int WeedCount() const { return static_cast<int>(LiveWeeds().size()); }
    /// The template's name without "Weed_" (the saved weed type).
    static std::string TypeName(const std::string& a_sTemplateName);

    int MaxWeeds = 8;
    std::vector<engine::Template> WeedTemplates;
    std::vector<engine::Weak<WeedGrowth>> Weeds;
    float fWeedSpawnTimer = 0.0f;
    float fScaleVariencePercent = 0.3f;

private:
    bool SpotIsFree(engine::Vector3 a_vPoint) const;
};

} // namespace Verdane
