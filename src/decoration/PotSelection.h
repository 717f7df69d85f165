// Changes the pot: copies the body and soil of a pot template ("Prefabs/Pots/<name>") onto the
// scene's fixed pot, soil and water surface, moves the water range to the pot's own, drops the
// decorations and weeds back onto the new soil and, when asked, records the pot in the open slot.
#pragma once

#include <memory>

#include "core/shared/BehaviourExtended.h"
#include "engine/scene/Object.h"

namespace engine {
class Material;
class MeshCollider;
class MeshFilter;
class SceneObject;
struct Template;
} // namespace engine

namespace Verdane {

class SaveSlots;
class WeedSpawning;

class PotSelection : public TarnwickCore::BehaviourExtended {
public:
    static constexpr const char* sPotFolder = "Prefabs/Pots/";
    /// What a badly set-up or missing pot is replaced by.
    static constexpr const char* sFallbackPot = "Pot_1";

    /// Applies the template; with a_bSave also records it as the open slot's pot. A template that
    /// lacks its pot or soil part is replaced by the fallback pot, unless this is that recovery.
    void LoadPot(const engine::Template* a_oPot, bool a_bSave, bool a_bRecoveryAttempt);
    /// Records the pot applied last as the pot of the last used slot.
    void SaveCurrentPot();

    engine::Weak<engine::MeshFilter> PotMesh;
    engine::Weak<engine::MeshCollider> PotCollider;
    engine::Weak<engine::MeshFilter> DirtMesh; // its object is tagged "Dirt"
    engine::Weak<engine::MeshCollider> DirtCollider;
    std::shared_ptr<engine::Material> TreeMat, LeafMat; // authored, not used here
    engine::Weak<SaveSlots> oSaveSlots;
    engine::Weak<WeedSpawning> oWeedSpawning;
    engine::Weak<engine::MeshFilter> oWaterMesh;
    const engine::Template* oLastPot = nullptr;
    engine::Weak<engine::SceneObject> tNewDirt, tNewPot;

private:
    void Recover(bool a_bSave, bool a_bRecoveryAttempt);
    void SortParts(engine::SceneObject& a_oCopy);
    void ApplyPart(const engine::SceneObject& a_oPart, engine::MeshFilter* a_oMesh, engine::MeshCollider* a_oCollider);
    void ApplyWaterSurface(const engine::SceneObject& a_oCopy);
    void ApplyWaterSettings(const engine::SceneObject& a_oCopy);
    void DropOntoNewSoil();
};

} // namespace Verdane
