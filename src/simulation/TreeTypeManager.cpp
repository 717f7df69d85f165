/*
 * Looks species up in the scene's resources and keeps the current one, with a default to fall back
 * on. Awake fills the list and the default. SetTypeLegacy and TestSwapType both reduce to an
 * identifier and go through SetType, which also replaces the passive decoration. The getters read
 * through Current(), so they answer from the default while no current species is set.
 */
#include "simulation/TreeTypeManager.h"

#include <algorithm>

#include "core/files/SaveRequests.h"
#include "core/logging/DebugTools.h"
#include "decoration/PassiveDecorationManager.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "simulation/TreeType.h"

namespace Verdane {

void TreeTypeManager::Awake() {
    SetInstance();
    if (!IsInstance()) return;
    const engine::Resources& res = scene()->resources();
    l_oAllTreeTypes = res.LoadAll<TreeType>(sTreeTypeFolder);
    // A default assigned before Awake is kept; otherwise the species with the identifier "Default"
    // is loaded.
    if (!oDefaultTreeType) oDefaultTreeType = res.Load<TreeType>(std::string(sTreeTypeFolder) + "Default");
    oCurrentTreeType = oDefaultTreeType;
    oTestSwapType = l_oAllTreeTypes.empty() ? nullptr : l_oAllTreeTypes.front();
}

std::shared_ptr<TreeType> TreeTypeManager::Find(const std::string& a_sIdentifier) const {
    return scene()->resources().Load<TreeType>(sTreeTypeFolder + a_sIdentifier);
}

void TreeTypeManager::SetType(const std::string& a_sTypeIdentifier) {
    oCurrentTreeType = Find(a_sTypeIdentifier);
    if (!oCurrentTreeType) {
        TarnwickCore::DebugTools::Log("Error: couldn't find tree type " + a_sTypeIdentifier +
                                      ". Tree type set to default.");
        oCurrentTreeType = oDefaultTreeType;
    }
    if (PassiveDecorationManager* passive = PassiveDecorationManager::Instance()) {
        passive->DestroyExistingDecorations();
        // The name is empty only when the default is missing too.
        passive->SpawnPassiveDecoration(oCurrentTreeType ? oCurrentTreeType->sAnimalName : "");
    }
    // Keeps the swap test on the species just set, replacing the first-loaded one chosen in Awake.
    oTestSwapType = oCurrentTreeType;
}

void TreeTypeManager::SetTypeLegacy(int a_iTreeTypeIndex) {
    if (l_oOldTreeTypesConversion.empty()) return;
    const int last = static_cast<int>(l_oOldTreeTypesConversion.size()) - 1;
    // With the initial table of twelve, -1 gives entry 0, "Default", and 40 gives entry 11,
    // "CherryBlossom".
    SetType(l_oOldTreeTypesConversion[static_cast<size_t>(std::clamp(a_iTreeTypeIndex, 0, last))]);
}

std::string TreeTypeManager::CurrentTreeType() const {
    std::shared_ptr<TreeType> t = Current();
    return t ? t->Identifier() : std::string();
}

std::shared_ptr<LeafType> TreeTypeManager::CurrentLeafType() const {
    std::shared_ptr<TreeType> t = Current();
    return t ? t->oLeafType : nullptr;
}

std::shared_ptr<TreeColour> TreeTypeManager::CurrentTreeColour() const {
    std::shared_ptr<TreeType> t = Current();
    return t ? t->oTreeColour : nullptr;
}

void TreeTypeManager::TestSwapType() {
    if (oTestSwapType) SetType(oTestSwapType->Identifier());
    StartRoutine(ReloadTree());
}

engine::Routine TreeTypeManager::ReloadTree() {
    TarnwickCore::DebugTools::Log("Reloading tree...");
    scene()->Service<TarnwickCore::SaveRequests>().RequestSaveOfLastSlot();
    // The save above is only requested, so the slot is reopened two seconds later and not in the
    // same step.
    co_await engine::WaitForSeconds{2.0f};
    scene()->Service<TarnwickCore::SaveRequests>().ReopenLastSlot();
    TarnwickCore::DebugTools::Log("Reloaded.");
}

} // namespace Verdane
