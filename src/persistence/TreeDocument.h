// A tree document as read and checked, before anything in the scene is touched: a document that
// fails its checks never tears the live tree down.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/serial/DateFormat.h"

namespace Verdane {

struct SavedNode {
    engine::Vector3 vPosition;
    engine::Vector3 vFinalPosition;
    float fRadius = 0.0f;
    bool bHasReachedFinalLength = false;
};

struct SavedLeaf {
    engine::Vector3 vRotation;
    engine::Vector3 vScale;
};

struct SavedBranch {
    std::string sBranchID;
    /// Index of the node on the parent branch this branch grows from; checked against that branch.
    int iParentNode = 0;
    engine::Vector3 vGrowthDirection;
    std::vector<SavedNode> nodes;
    /// The node list element read (an identity only, for the writer), and how many of its leading
    /// nodes are exactly in the writer's form.
    const void* pNodeList = nullptr;
    size_t iWriterFormNodes = 0;
    std::optional<SavedLeaf> leaf;
    std::vector<SavedBranch> children;
};

struct SavedDecoration {
    std::string sPack; // trimmed
    float fScaleMultiplier = 0.5f;
    engine::Vector3 vPosition;
    engine::Vector3 vRotation;
};

struct SavedWeed {
    std::string sType;
    engine::Vector3 vPosition;
    engine::Vector3 vRotation;
    engine::Vector3 vScale;
};

struct TreeDocument {
    /// 0 for documents from before version numbers were written: the legacy rules apply.
    float fBuildNumber = 0.0f;
    std::optional<engine::DateTime> dtSaved;
    /// Only for documents with a build number: the saved name, or empty when it has none.
    std::optional<std::string> sTreeName;
    std::optional<engine::DateTime> dtTreeStart;
    std::optional<float> fTreeAgeHours;
    std::optional<std::string> sTreeType;
    std::optional<int> iTreeColIndex;
    std::vector<SavedBranch> roots;
    std::vector<SavedDecoration> decorations;
    std::vector<SavedWeed> weeds;
    std::optional<float> fWaterLevel;
    bool bSaveLocked = false;
    /// Lines for the developer log about values that were tolerated.
    std::vector<std::string> warnings;

    int RootNodeCount() const { return roots.empty() ? 0 : static_cast<int>(roots.front().nodes.size()); }
};

} // namespace Verdane
