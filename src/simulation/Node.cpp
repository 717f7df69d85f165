#include "simulation/Node.h"

#include <algorithm>
#include <cmath>

#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"

namespace Verdane {

namespace {

constexpr float kArrivalDistanceSq = 1e-10f; // positions within 0.00001 count as equal

} // namespace

Node::Node(engine::Vector3 a_vPosition, Node* a_nParentNode, Branch* a_oBranch, int a_iIndex, bool a_bSeedNode)
    : nParentNode(a_nParentNode), oBranch(a_oBranch), vFinalPosition(a_vPosition), bSeedNode(a_bSeedNode),
      iIndex(a_iIndex) {
    if (bSeedNode) {
        vPosition = a_vPosition;
        bHasReachedFinalLength = true;
        return;
    }
    vPosition = a_nParentNode ? a_nParentNode->vPosition : a_vPosition;
}

void Node::LoadFromSave(engine::Vector3 a_vPosition, float a_fRadius, bool a_bFinalLength) {
    fRadius = a_fRadius;
    bHasReachedFinalLength = a_bFinalLength;
    vPosition = a_vPosition;
    fTotalLengthGrown = engine::Vector3::Distance(ParentPosition(), a_vPosition);
}

float Node::GetSpeedMultiplier() const {
    constexpr float slow = BonsaiGlobal::fDistanceFromSeedForGrowthSlowdown;
    constexpr float stop = BonsaiGlobal::fMaxDistanceFromSeed;
    const float d2 = vPosition.SqrMagnitude();
    if (d2 <= slow * slow) return 0.0f;
    // Beyond the largest distance the linear rule would turn the speed negative and walk nodes
    // backwards; growth simply stops there.
    return std::min((std::sqrt(d2) - slow) / (stop - slow), 1.0f);
}

float Node::GrowLength(float a_fTimePassed) {
    if (bHasReachedFinalLength) return a_fTimePassed;
    const float t = std::max(a_fTimePassed, 0.0f);
    const float rate = BonsaiGlobal::fTreeGrowthRate();
    const float s = rate - GetSpeedMultiplier() * rate;
    const float g = s * t;
    fTotalLengthGrown += g;
    const engine::Vector3 from = ParentPosition();
    vPosition = engine::Vector3::MoveTowards(from, vFinalPosition, fTotalLengthGrown);
    if (StopAtSeedDistance(from)) return 0.0f;
    const bool there = (vPosition - vFinalPosition).SqrMagnitude() < kArrivalDistanceSq;
    if (!there && fTotalLengthGrown < BonsaiGlobal::fDistanceBetweenNodes) return 0.0f;
    bHasReachedFinalLength = true;
    vPosition = vFinalPosition;
    // Without speed nothing is left to hand on (and nothing may be divided by it).
    if (s <= 0.0f) return 0.0f;
    return (g - BonsaiGlobal::fDistanceBetweenNodes) / s;
}

// A long slice grows the tip at the speed of where it started, which can carry it past the largest
// distance from the seed; in small steps it would have slowed to a stop there. Holds the tip on that
// sphere instead, where its speed is 0, so no node ever lies beyond it.
bool Node::StopAtSeedDistance(engine::Vector3 a_vFrom) {
    constexpr float stop = BonsaiGlobal::fMaxDistanceFromSeed;
    if (vPosition.SqrMagnitude() <= stop * stop) return false;
    const engine::Vector3 delta = vFinalPosition - a_vFrom;
    const float length = delta.Magnitude();
    const float fromSq = a_vFrom.SqrMagnitude();
    // A parent already outside (only a saved tree can have one) grows nothing more here.
    if (length <= 0.0f || fromSq >= stop * stop) return true;
    const engine::Vector3 dir = delta / length;
    const float along = engine::Vector3::Dot(a_vFrom, dir);
    const float reach = -along + std::sqrt(std::max(along * along - fromSq + stop * stop, 0.0f));
    fTotalLengthGrown = std::clamp(reach, 0.0f, length);
    vPosition = a_vFrom + dir * fTotalLengthGrown;
    return true;
}

void Node::GrowRadius(float a_fTimePassed) {
    if (!oBranch) return;
    GrowRadius(a_fTimePassed, BonsaiGlobal::fTreeGrowthRate(), oBranch->RadiusCap(iIndex));
}

void Node::GrowRadius(float a_fTimePassed, float a_fTreeGrowthRate, float a_fCap) {
    if (fRadius >= a_fCap) return;
    const float g = (a_fTreeGrowthRate - a_fTreeGrowthRate * GetSpeedMultiplier()) * a_fTimePassed;
    const float next = std::min(fRadius + g, a_fCap);
    if (next > fRadius) fRadius = next;
}

void Node::AddChildBranch(Branch* b) {
    bHasChildBranch = true;
    oChildBranch = engine::Weak<Branch>(b);
}

} // namespace Verdane
