// Holds the current tree species and sets species by identifier or by the legacy numbering that
// old documents stored. Branches and leaf clusters take their look from the current species when
// they initialise, so the species is set before a tree is built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/shared/Singleton.h"
#include "engine/scene/Routine.h"

namespace Verdane {

class LeafType;
class TreeColour;
class TreeType;

class TreeTypeManager : public TarnwickCore::Singleton<TreeTypeManager> {
public:
    static constexpr const char* sTreeTypeFolder = "Prefabs/TreeTypes/";

    /// Loads "Prefabs/TreeTypes/" + id; a missing species logs and falls back to the default.
    void SetType(const std::string& a_sTypeIdentifier);
    /// The legacy numbering, with the index clamped to [0, 11].
    void SetTypeLegacy(int a_iTreeTypeIndex);
    /// Developer control: re-sets the swap species, then saves and reopens the tree.
    void TestSwapType();

    /// The current species' identifier, "" when there is no species at all.
    std::string CurrentTreeType() const;
    std::shared_ptr<LeafType> CurrentLeafType() const;
    std::shared_ptr<TreeColour> CurrentTreeColour() const;
    std::shared_ptr<TreeType> Current() const { return oCurrentTreeType ? oCurrentTreeType : oDefaultTreeType; }

    std::shared_ptr<TreeType> oDefaultTreeType;
    std::shared_ptr<TreeType> oCurrentTreeType;
    std::vector<std::shared_ptr<TreeType>> l_oAllTreeTypes;
    std::shared_ptr<TreeType> oTestSwapType;
    std::vector<std::string> l_oOldTreeTypesConversion{
        "Default", "xBlackAsh (Legacy)", "xChestnut (Legacy)", "Willow", "Acacia", "Elm",
        "BlueSpruce", "Birch", "Oak", "Chestnut", "Pastel", "CherryBlossom"};

protected:
    void Awake() override;

private:
    std::shared_ptr<TreeType> Find(const std::string& a_sIdentifier) const;
    engine::Routine ReloadTree();
};

} // namespace Verdane
