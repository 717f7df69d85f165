/*
 * Checks how branches lengthen, thicken, fork and follow their growth curves, using exact figures
 * for the rates and limits. The first cases grow a single node against its parent, and later ones
 * drive whole branches, where seconds go to the tip, an arriving tip makes the branch append a
 * node, and time left over grows that one. Water level is global state, so it slows even nodes
 * that belong to no branch. Cases about node limits must steer the branch first, because an
 * unsteered one stops adding nodes at the end of its curve.
 */
#include <cmath>

#include "SimulationFixture.h"
#include "core/logging/DebugTools.h"
#include "simulation/BezierCurve.h"
#include "simulation/Node.h"

using namespace Verdane;
using Verdane::Testing::SimulationTest;
using engine::Vector3;

namespace {

constexpr float kRate = 0.000375f; // world units per simulated second at full water
constexpr float kSecondsPerNode = 1.0f / kRate;

// A fresh tip one unit from its parent, the parent at height y on the y axis.
struct Tip {
    Node parent;
    Node tip;
    // The first argument is where a node will end up, and the last says whether it is already
    // there; an unarrived tip starts at its parent's position. The tip keeps a pointer to the
    // parent member, so the parent must stay declared first, and a copied Tip would still point
    // into the original.
    explicit Tip(float y = 0.0f)
        : parent(Vector3(0, y, 0), nullptr, nullptr, 0, true), tip(Vector3(0, y + 1, 0), &parent, nullptr, 1, false) {}
};

} // namespace

TEST_F(SimulationTest, FreshTipArrivesAfterItsGrowthTimeAndHandsOnTheRest) {
    Tip a;
    // One unit at 0.000375 units per second takes about 2666.7 seconds, so roughly 333.3 of the
    // 3000 come back.
    EXPECT_NEAR(a.tip.GrowLength(3000.0f), 3000.0f - kSecondsPerNode, 0.05f);
    EXPECT_TRUE(a.tip.bHasReachedFinalLength);
    EXPECT_EQ(a.tip.vPosition, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(a.tip.GrowLength(12.0f), 12.0f) << "an arrived node passes the time on untouched";

    // On a branch the leftover grows the new tip: one node added, the new tip 0.125 units out.
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    // The trunk starts with two nodes. The 333.3 seconds left after the first arrival grow the
    // third node by 333.3 × 0.000375 = 0.125 units.
    trunk->GrowBranch(3000.0f);
    ASSERT_EQ(trunk->NodeCount(), 3);
    EXPECT_TRUE(trunk->nNodes[1]->bHasReachedFinalLength);
    EXPECT_NEAR(trunk->nNodes[2]->fTotalLengthGrown, 0.125f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(trunk->nNodes[2]->vPosition, trunk->nNodes[1]->vPosition), 0.125f, 1e-4f);
}

TEST_F(SimulationTest, ArrivalPartWayThroughACallLeavesNothingOver) {
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    Node& tip = *trunk->nNodes[1];
    // The tip has 0.1 units to go, which needs about 267 of the 1000 seconds. Unlike a node grown
    // from its start, it reports a negative remainder, so the appended node gets no time.
    tip.LoadFromSave(Vector3(0, 0.9f, 0), 0.0f, false);
    // Growing a temporary copy leaves the branch's own tip at 0.9 for the call below.
    EXPECT_LT(Node(tip).GrowLength(1000.0f), 0.0f);
    trunk->GrowBranchLength(1000.0f);
    ASSERT_EQ(trunk->NodeCount(), 3) << "the arrival appends the next node";
    EXPECT_FLOAT_EQ(trunk->nNodes[2]->fTotalLengthGrown, 0.0f) << "but the call ends without growing it";
}

TEST_F(SimulationTest, SpeedFallsLinearlyBetween150And300UnitsAndStopsThere) {
    struct Case {
        float y, multiplier, grownIn1000s;
    };
    // The multiplier is the share of speed lost, not the share kept. At 250 units it is (250 -
    // 150) / (300 - 150) = 2/3, so 1000 seconds grow 0.375 × 1/3 = 0.125 units; from 300 on it
    // stays at 1 and growth is zero.
    for (Case c : {Case{100, 0, 0.375f}, Case{150, 0, 0.375f}, Case{250, 2.0f / 3.0f, 0.125f}, Case{300, 1, 0},
                   Case{400, 1, 0}}) {
        Tip a(c.y);
        EXPECT_NEAR(a.tip.GetSpeedMultiplier(), c.multiplier, 1e-5f) << c.y;
        a.tip.GrowLength(1000.0f);
        EXPECT_NEAR(a.tip.fTotalLengthGrown, c.grownIn1000s, 1e-4f) << c.y;
        EXPECT_GE(a.tip.fTotalLengthGrown, 0.0f) << "never walks backwards, at " << c.y;
    }
}

TEST_F(SimulationTest, GrowthFollowsTheSharedWaterLevel) {
    BonsaiGlobal::oWaterLevel()->SetValue(0.5f);
    Tip half;
    half.tip.GrowLength(1000.0f);
    // Half the water gives half the speed: 1000 × 0.000375 × 0.5 = 0.1875.
    EXPECT_NEAR(half.tip.fTotalLengthGrown, 0.1875f, 1e-5f);

    BonsaiGlobal::oWaterLevel()->SetValue(-3.0f); // the value's range keeps it at 0
    EXPECT_FLOAT_EQ(BonsaiGlobal::CurrentWaterLevel(), 0.0f);
    Tip dry;
    // A dry tip uses up the whole slice and returns 0, whereas an arrived node hands its time
    // back. A caller therefore cannot take 0 to mean that the node arrived.
    EXPECT_FLOAT_EQ(dry.tip.GrowLength(1e7f), 0.0f);
    EXPECT_FALSE(dry.tip.bHasReachedFinalLength);
    EXPECT_EQ(dry.tip.vPosition, Vector3(0, 0, 0));
}

TEST_F(SimulationTest, ALongSliceNeverCarriesATipPastTheLargestDistance) {
    // Grown in one slice at the speed of 299.5 units, the tip would land beyond 300.
    Tip a(299.5f);
    // At 299.5 units the speed is 0.5/150 of full, or 1.25e-6 units per second. Over 1e7 seconds
    // that would cover 12.5 units, more than enough to reach the final position at 300.5, so the
    // limit has to be applied to the position as well as to the speed.
    EXPECT_FLOAT_EQ(a.tip.GrowLength(1e7f), 0.0f);
    EXPECT_FALSE(a.tip.bHasReachedFinalLength);
    EXPECT_NEAR(a.tip.vPosition.Magnitude(), 300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a.tip.GrowLength(1e7f), 0.0f) << "at 300 units it does not grow";
    EXPECT_NEAR(a.tip.vPosition.Magnitude(), 300.0f, 1e-3f);
}

TEST_F(SimulationTest, BranchCapsFollowNodeCounts) {
    // A trunk's radius cap is 10 × nodes / 200 and never more than 10: 100 nodes give 5, 200 give
    // 10, and 400 still give 10.
    for (auto [count, radius] : {std::pair{100, 5.0f}, {200, 10.0f}, {400, 10.0f}}) {
        Branch* trunk = LoadTrunk(count);
        EXPECT_EQ(trunk->iMaxNodes, 571);
        EXPECT_FLOAT_EQ(trunk->fMaxRadius, radius) << count;
        scene->DestroyImmediate(trunk->gameObject());
    }
    // Loaded with radius 3, below the 5 that 100 nodes would allow, so the child's cap below shows
    // that it follows the parent's actual thickness and not the parent's cap.
    Branch* trunk = LoadTrunk(100, 3.0f);
    ASSERT_TRUE(tree->SpawnBranch(trunk->nNodes[30].get()));
    Branch* child = tree->Branches().back();
    EXPECT_EQ(child->iMaxNodes, 35);
    EXPECT_FLOAT_EQ(child->fMaxRadius, 3.0f);
    EXPECT_EQ(child->nParentNode, trunk->nNodes[30].get());
    EXPECT_TRUE(trunk->nNodes[30]->bHasChildBranch);
    EXPECT_EQ(trunk->nNodes[30]->oChildBranch.Get(), child);
}

TEST_F(SimulationTest, TrunkStopsAddingNodesAt571) {
    Branch* full = LoadTrunk(571);
    // Without steering, AddNewNode would refuse because the loaded trunk's curve ends at its tip,
    // and the refusal would say nothing about the limit of 571.
    SteerOn(*full);
    EXPECT_FALSE(full->AddNewNode());
    full->GrowBranch(1e6f);
    EXPECT_EQ(full->NodeCount(), 571);
    Branch* almost = LoadTrunk(570);
    SteerOn(*almost);
    EXPECT_TRUE(almost->AddNewNode());
    EXPECT_EQ(almost->NodeCount(), 571);
}

TEST_F(SimulationTest, RunawayCallStopsAfter100PassesWithItsLogLine) {
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    SteerOn(*trunk);
    // The log is shared static state, so it is emptied first and the text found below must come
    // from this call.
    TarnwickCore::DebugTools::SetInternalLog("");
    // A million seconds would be enough for 375 units, so the pass limit ends the call and not the
    // time: 2 starting nodes + 100 = 102.
    trunk->GrowBranchLength(1e6f);
    EXPECT_EQ(trunk->NodeCount(), 102);
    EXPECT_NE(TarnwickCore::DebugTools::sInternalLog().find(
                  "Timed out. This needs attention. Happened after 100 nodes were added. BranchID: Branch1. FrameNo: 0. "
                  "Last node reached final length: False. Tried and failed to add new node: False"),
              std::string::npos)
        << TarnwickCore::DebugTools::sInternalLog();
}

TEST_F(SimulationTest, RadiusGrowsAtTheLengthSpeedUpToItsCapAndNeverThins) {
    // The curve scales the branch's cap at each node. A flat 0.5 makes every node's cap half of
    // fMaxRadius, here 5 × 0.5 = 2.5.
    tree->SetBranchRadiusCurve(engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f));
    Branch* trunk = LoadTrunk(100);
    Node& middle = *trunk->nNodes[50];
    EXPECT_FLOAT_EQ(trunk->RadiusCap(50), 2.5f);
    trunk->GrowBranch(1000.0f);
    EXPECT_NEAR(middle.fRadius, 0.375f, 1e-5f);
    trunk->GrowBranch(1e7f);
    EXPECT_FLOAT_EQ(middle.fRadius, 2.5f) << "half the branch's cap";
    // The node's cap is now 1 × 0.5 = 0.5, far below the radius it already has.
    trunk->fMaxRadius = 1.0f; // a smaller cap does not take radius away
    trunk->GrowBranch(1000.0f);
    EXPECT_FLOAT_EQ(middle.fRadius, 2.5f);
    // A settled branch wakes up when its caps move.
    tree->SetBranchRadiusCurve(engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    // With the flat curve at 1 the node may reach 10, so 1000 more seconds add 0.375 to the 2.5 it
    // had.
    trunk->fMaxRadius = 10.0f;
    trunk->GrowBranch(1000.0f);
    EXPECT_NEAR(middle.fRadius, 2.875f, 1e-4f);
}

TEST_F(SimulationTest, NewBranchesLeaveAroundTheParentAt20To40Degrees) {
    // Over many seeds: the n-th child is turned (R × (n + 1)) mod 360 around the parent, R in
    // [140, 150), and leans 50° to 70° from square to the parent.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        scene->random().Seed(seed);
        Branch* trunk = LoadTrunk(200);
        // A vertical parent lets the lean be read as the angle from the y axis and the turn as an
        // angle in the x-z plane.
        trunk->vGrowthLineDirection = Vector3(0, 1, 0);
        for (int n = 0; n < 2; ++n) {
            ASSERT_TRUE(tree->SpawnBranch(trunk->nNodes[static_cast<size_t>(30 + 30 * n)].get()));
            const Vector3 dir = tree->Branches().back()->vGrowthDirection;
            EXPECT_NEAR(dir.Magnitude(), 1.0f, 1e-5f);
            // Leaning 50° to 70° from square to the parent is the same as 20° to 40° from its
            // heading, since 90 - 70 = 20 and 90 - 50 = 40.
            const float lean = Vector3::Angle(Vector3(0, 1, 0), dir);
            EXPECT_GE(lean, 20.0f - 1e-3f);
            EXPECT_LE(lean, 40.0f + 1e-3f);
            // Around the parent (y), measured from r = x × y = z towards x.
            float around = std::atan2(dir.x, dir.z) * engine::Mathf::Rad2Deg;
            // atan2 gives -180° to 180°, while the expected ranges run from 0° to 360°; a reading
            // of -70° becomes 290°.
            if (around < 0) around += 360.0f;
            // The upper bounds take the turn in whole degrees: the largest below 150 is 149, and
            // twice that is 298. Neither child passes 360°, so the ranges need no wrapping.
            const float lo = n == 0 ? 140.0f : 280.0f, hi = n == 0 ? 149.0f : 298.0f;
            EXPECT_GE(around, lo - 1e-2f) << "seed " << seed << " child " << n;
            EXPECT_LE(around, hi + 1e-2f) << "seed " << seed << " child " << n;
        }
        scene->DestroyImmediate(trunk->gameObject());
        // Emptying the list gives the next seed's trunk a tree without earlier branches.
        tree->oBranches.clear();
    }
}

TEST_F(SimulationTest, ParentHeadingAlongXStillGivesABranchADirection) {
    Branch* lying = LoadStraightBranch(tree->nSeedNode.get(), 60, {0, 0, 0}, {1, 0, 0});
    // The turn is measured from the cross product of the x axis and the parent's heading, which is
    // zero for a parent along x. The unit-length check below would fail if that zero vector were
    // used as it is.
    lying->vGrowthLineDirection = Vector3(1, 0, 0);
    ASSERT_TRUE(tree->SpawnBranch(lying->nNodes[30].get()));
    const Vector3 dir = tree->Branches().back()->vGrowthDirection;
    EXPECT_NEAR(dir.Magnitude(), 1.0f, 1e-5f);
    const float lean = Vector3::Angle(Vector3(1, 0, 0), dir);
    EXPECT_GE(lean, 20.0f - 1e-3f);
    EXPECT_LE(lean, 40.0f + 1e-3f);
}

TEST_F(SimulationTest, GrowthCurveLeavesAlongTheLastSegmentTowardsTheGrowthDirection) {
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    // The points lie 0, 20, 40 and 50 units beyond the tip's final position. Here the last segment
    // and the growth direction both point up, so all four share one vertical line.
    const auto& p = *trunk->oGrowthCurve->points;
    EXPECT_EQ(p[0], Vector3(0, 1, 0));
    EXPECT_EQ(p[1], Vector3(0, 21, 0));
    EXPECT_EQ(p[2], Vector3(0, 41, 0));
    EXPECT_EQ(p[3], Vector3(0, 51, 0));
    // Parameters outside 0 to 1 are held at the curve's ends.
    EXPECT_EQ(trunk->oGrowthCurve->GetPoint(-1.0f), p[0]);
    EXPECT_EQ(trunk->oGrowthCurve->GetPoint(2.0f), p[3]);
    // At the middle, a cubic curve weights its points 1/8, 3/8, 3/8 and 1/8, which gives 29.75
    // here.
    EXPECT_NEAR(trunk->oGrowthCurve->GetPoint(0.5f).y, 0.125f * 1 + 0.375f * 21 + 0.375f * 41 + 0.125f * 51, 1e-4f);
}

namespace {

// The distance from p to the curve, measured on a fine sampling of it.
float DistanceToCurve(const BezierCurve& curve, Vector3 p) {
    float best = 1e9f;
    // The nearest sample can only be as far as the true distance or farther, so a test for an
    // upper limit errs on the strict side.
    for (int i = 0; i <= 2000; ++i) best = std::min(best, Vector3::Distance(p, curve.GetPoint(i / 2000.0f)));
    return best;
}

void GrowToNodes(Branch& b, int count) {
    // One call adds at most 100 nodes, so long branches need several, and the last call may
    // overshoot the count. The limit of 50 calls ends the loop when a branch has stopped
    // lengthening and will never reach it.
    for (int i = 0; i < 50 && b.NodeCount() < count; ++i) b.GrowBranchLength(1e6f);
}

} // namespace

TEST_F(SimulationTest, ATrunkLeftAloneEndsAtItsCurvesEndAndKeepsThickening) {
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    GrowToNodes(*trunk, 200);
    ASSERT_LT(trunk->NodeCount(), 60) << "no column: the trunk stops where its curve ends, 51 units up";
    for (int i = 1; i < trunk->NodeCount(); ++i) {
        const Vector3 p = trunk->nNodes[static_cast<size_t>(i)]->vFinalPosition;
        const Vector3 q = trunk->nNodes[static_cast<size_t>(i - 1)]->vFinalPosition;
        ASSERT_GT(p.y, q.y + 0.99f) << "node " << i << " must lie beyond node " << i - 1;
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.0f, 1e-4f) << i;
    }
    EXPECT_NEAR(trunk->nNodes.back()->vFinalPosition.y, 51.0f, 0.51f);
    EXPECT_TRUE(trunk->bReachedCurveEnd);
    // The length it no longer grows raises its radius cap as that length would have.
    const float capAtLength = 10.0f * static_cast<float>(trunk->NodeCount()) / 200.0f;
    // 400000 seconds are worth 150 units of length, or 150 × 10 / 200 = 7.5 of radius cap. The
    // trunk's fewer than 60 nodes account for under 3, so the cap must more than double.
    trunk->GrowBranch(400000.0f);
    trunk->CalculateMaxRadius();
    EXPECT_GT(trunk->fMaxRadius, capAtLength * 2.0f);
    // The first slice thickened the trunk under its old cap, so a second one is needed for the
    // radius to make use of the raised cap.
    trunk->GrowBranch(400000.0f);
    EXPECT_GT(trunk->nNodes[1]->fRadius, capAtLength);
    // Steering is how it reaches further.
    const int before = trunk->NodeCount();
    SteerOn(*trunk, 30.0f);
    // The count of 200 is out of reach on purpose: the 30 steered units, at one node per unit,
    // decide where growth ends.
    GrowToNodes(*trunk, 200);
    EXPECT_NEAR(trunk->NodeCount(), before + 30, 1);
}

TEST_F(SimulationTest, ABentCurveIsFollowedToItsEnd) {
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    // As a growth guide sets it: from the tip up, then over to +x.
    *trunk->oGrowthCurve->points = {Vector3(0, 1, 0), Vector3(0, 21, 0), Vector3(30, 41, 0), Vector3(50, 41, 0)};
    // The tip steers for the curve's point at 0.01 × this counter, so setting it to 1 starts the
    // schedule at the head of the replaced curve.
    trunk->GrowthWithoutChange = 1;
    GrowToNodes(*trunk, 200);
    const BezierCurve& curve = *trunk->oGrowthCurve;
    for (int i = 1; i < trunk->NodeCount(); ++i)
        EXPECT_LT(DistanceToCurve(curve, trunk->nNodes[static_cast<size_t>(i)]->vFinalPosition), 1.0f)
            << "node " << i << " strays from the curve";
    EXPECT_LT(Vector3::Distance(trunk->nNodes.back()->vFinalPosition, Vector3(50, 41, 0)), 1.0f) << "it ends at the curve's end";
}

TEST_F(SimulationTest, ASavedBranchThatHadItsLengthKeepsIt) {
    Branch* trunk = LoadTrunk(51, 4.0f);
    EXPECT_FALSE(trunk->AddNewNode()) << "its curve is traced back along its nodes, ending at the tip";
    // Its 51 nodes alone would allow only 10 × 51 / 200 = 2.55, so the saved radius has to raise
    // the cap.
    EXPECT_GE(trunk->fMaxRadius, 4.0f) << "and its cap is where its radii had got";
    // Cut back, it grows again along the way it had.
    trunk->nNodes[30]->bDelete = true;
    // A step of zero seconds carries out the cut without growing anything. Node 30 goes with
    // everything beyond it, leaving nodes 0 to 29.
    scene->Step(0.0f);
    ASSERT_EQ(trunk->NodeCount(), 30);
    GrowToNodes(*trunk, 200);
    EXPECT_NEAR(trunk->NodeCount(), 51, 1);
    EXPECT_NEAR(trunk->nNodes.back()->vFinalPosition.x, 0.0f, 0.05f);
}

TEST_F(SimulationTest, ABranchCutBackSteersForItsScheduledCurvePointAgain) {
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    *trunk->oGrowthCurve->points = {Vector3(0, 1, 0), Vector3(0, 21, 0), Vector3(30, 41, 0), Vector3(50, 41, 0)};
    trunk->GrowthWithoutChange = 1;
    GrowToNodes(*trunk, 90); // to the curve's end
    trunk->nNodes[30]->bDelete = true;
    scene->Step(0.0f);
    ASSERT_EQ(trunk->NodeCount(), 30);
    // The curve and the schedule are kept: the new tip, far behind the scheduled point, heads for it.
    Node* tip = trunk->nNodes.back().get();
    // Read before AddNewNode, so that it is the point the call itself starts from.
    const Vector3 aim = trunk->oGrowthCurve->GetPoint(0.01f * static_cast<float>(trunk->GrowthWithoutChange));
    ASSERT_TRUE(trunk->AddNewNode());
    EXPECT_NEAR(Vector3::Distance(trunk->nNodes.back()->vFinalPosition, tip->vPosition + (aim - tip->vPosition).Normalized()),
                0.0f, 1e-4f);
}

TEST_F(SimulationTest, OnACurveLongerThanTheTipTravelsTheScheduleSteers) {
    tree->SpawnInitialTree(false);
    Branch* trunk = tree->Branches()[0];
    *trunk->oGrowthCurve->points = {Vector3(0, 1, 0), Vector3(0, 101, 0), Vector3(100, 151, 0), Vector3(200, 151, 0)};
    trunk->GrowthWithoutChange = 1;
    for (int n = 0; n < 60; ++n) {
        Node* last = trunk->nNodes.back().get();
        // Marks the tip as arrived at its final position, so a node can be appended without
        // spending growth time.
        last->LoadFromSave(last->vFinalPosition, 0.0f, true);
        const Vector3 aim = trunk->oGrowthCurve->GetPoint(0.01f * static_cast<float>(trunk->GrowthWithoutChange));
        ASSERT_TRUE(trunk->AddNewNode());
        // Each new node is placed exactly one unit from the last, straight towards the scheduled
        // point.
        const Vector3 expected = last->vPosition + (aim - last->vPosition).Normalized();
        EXPECT_NEAR(Vector3::Distance(trunk->nNodes.back()->vFinalPosition, expected), 0.0f, 1e-4f) << n;
    }
}
