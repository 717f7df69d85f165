// One point of a branch: it creeps from its parent node towards its final position and thickens.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace Verdane {

class Branch;

class Node {
public:
    /// A seed node starts at its final position and counts as arrived; any other node starts at
    /// its parent node's current position.
    Node(engine::Vector3 a_vPosition, Node* a_nParentNode, Branch* a_oBranch, int a_iIndex, bool a_bSeedNode);

    void LoadFromSave(engine::Vector3 a_vPosition, float a_fRadius, bool a_bFinalLength);

    /// Grows towards the final position; returns the time left over once arrived (counted from this
    /// call's growth alone, so it is negative unless this call grew more than one node spacing), 0
    /// while still on the way, or a_fTimePassed unchanged when already arrived.
    float GrowLength(float a_fTimePassed);
    /// Thickens at the growth speed up to the branch's cap for this node; never thins.
    void GrowRadius(float a_fTimePassed);
    /// The same with the tree growth rate and the cap already known (the branch's inner loop).
    void GrowRadius(float a_fTimePassed, float a_fTreeGrowthRate, float a_fCap);
    /// 0 within the slowdown distance of the seed, rising linearly to 1 at the largest distance.
    float GetSpeedMultiplier() const;
    void AddChildBranch(Branch* b);

    Node* nParentNode = nullptr;
    Branch* oBranch = nullptr;
    engine::Vector3 vPosition;
    engine::Vector3 vFinalPosition;
    engine::Color32 cColour{0, 0, 0, 255};
    float fRadius = 0.0f;
    bool bSeedNode = false;
    int iIndex = 0;
    bool bDelete = false;
    bool bOnBrokenList = false;
    bool bHasReachedFinalLength = false;
    engine::Weak<Branch> oChildBranch;
    bool bHasChildBranch = false;
    float fTotalLengthGrown = 0.0f;

private:
    engine::Vector3 ParentPosition() const { return nParentNode ? nParentNode->vPosition : vPosition; }
    bool StopAtSeedDistance(engine::Vector3 a_vFrom);
};

} // namespace Verdane
