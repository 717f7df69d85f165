/*
 * Exercises the work the tree manager does for the tree as a whole: planting the trunk, timing and
 * placing new branches, finding the node under a point, tracking the middle of the tree and
 * keeping the tubes up to date. Many tests load straight branches with nodes one unit apart, so
 * trunk node i stands at height i and the expected numbers can be worked out by hand. They then
 * either call the manager directly with a number of seconds or step the scene, which is needed for
 * deferred destruction and for work done per frame.
 */
#include "SimulationFixture.h"
#include "engine/input/InputState.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/render/TubeMesh.h"
#include "simulation/AtMidTree.h"
#include "ui/LoadScreen.h"

using namespace Verdane;
using Verdane::Testing::SimulationTest;
using engine::Vector3;

TEST_F(SimulationTest, NewTreeIsATwoNodeTrunkFullOfWaterAndNamedForItsSlot) {
    // Started low so that the full level checked below can only come from planting.
    BonsaiGlobal::oWaterLevel()->SetValue(0.2f);
    // Slots are counted from zero but named from one, so slot 2 gives "Bonsai 3".
    scene->CreateObject("MainMenu")->AddComponent<LoadScreen>()->iCurrentSaveIndex = 2;
    EXPECT_EQ(tree->SpawnInitialTree(false), "");
    ASSERT_EQ(tree->BranchCount(), 1);
    Branch* trunk = tree->Branches()[0];
    ASSERT_EQ(trunk->NodeCount(), 2);
    EXPECT_EQ(trunk->nNodes[0]->vPosition, Vector3(0, 0, 0));
    EXPECT_EQ(trunk->nNodes[1]->vFinalPosition, Vector3(0, 1, 0));
    // The trunk hangs from the tree's seed node, so even the first node of the first branch has a
    // parent.
    EXPECT_EQ(trunk->nNodes[0]->nParentNode, tree->nSeedNode.get());
    EXPECT_EQ(trunk->sBranchID, "Branch1");
    // The trunk took number 1, and each request hands out the next one.
    EXPECT_EQ(tree->RequestBranchID(), "2");
    EXPECT_FLOAT_EQ(BonsaiGlobal::CurrentWaterLevel(), 1.0f);
    EXPECT_EQ(tree->GetTreeName(), "Bonsai 3");
    EXPECT_TRUE(TakeSaveRequest());
    EXPECT_EQ(scene->time().targetFrameRate, 30);
}

TEST_F(SimulationTest, ANewTreeFillsTheSoilThroughTheWaterManagerWhenThereIsOne) {
    WaterManager* water = AddWater();
    engine::Renderer* soil = scene->FindWithTag("Dirt")->GetComponent<engine::Renderer>();
    // Again a low start. The level is then read back through the manager, the global value and the
    // soil's material, which all have to agree after planting.
    water->currentWaterLevel->SetValue(0.3f);
    tree->SpawnInitialTree(false);
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 1.0f);
    EXPECT_FLOAT_EQ(BonsaiGlobal::CurrentWaterLevel(), 1.0f) << "one level for the soil and the growth";
    EXPECT_FLOAT_EQ(soil->material()->GetFloat("_SoilWetness"), 1.0f) << "the soil shows it";
}

TEST_F(SimulationTest, BranchOffsetsStepBy30Then15PastEachMultiple) {
    Branch* trunk = LoadTrunk(10);
    const int expected[] = {30, 60, 75, 105, 135, 165};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(tree->GetNewBranchOffset(trunk), expected[n]) << n << " children";
        // An empty entry is enough here, because the offset follows from how many children are
        // listed. It saves building six real branches.
        trunk->l_oChildBranches.emplace_back();
    }
}

TEST_F(SimulationTest, ATrunkNeedsThirtyTwoNodesForItsFirstBranch) {
    Branch* short31 = LoadTrunk(31);
    // 1000 s hold twenty attempts of 50 s, and each one fails. The first branch belongs on node
    // 30, which is the tip of a trunk with 31 nodes; one more node has to lie beyond it.
    tree->NewBranchTimer(1000.0f);
    EXPECT_EQ(tree->BranchCount(), 1);
    // Removed at once and not at the next step, so that the branch count below covers only the new
    // trunk.
    scene->DestroyImmediate(short31->gameObject());

    Branch* trunk = LoadTrunk(32);
    tree->NewBranchTimer(50.0f);
    ASSERT_EQ(tree->BranchCount(), 2);
    EXPECT_EQ(tree->Branches()[1]->nParentNode, trunk->nNodes[30].get());
}

TEST_F(SimulationTest, EveryWholePeriodOfASliceMakesOneAttempt) {
    LoadTrunk(31); // no attempt can succeed, so only the timer shows the attempts
    tree->NewBranchTimer(500.0f);
    EXPECT_FLOAT_EQ(tree->fNewBranchTimer, 0.0f) << "ten attempts of 50 s";
    // Just short of a period: no attempt is made and the time is kept for the next call.
    tree->NewBranchTimer(49.5f);
    EXPECT_FLOAT_EQ(tree->fNewBranchTimer, 49.5f);
}

TEST_F(SimulationTest, ASpawnedBranchCatchesUpWithTheRestOfItsSlice) {
    LoadTrunk(40);
    // The first 50 s pay for the attempt. The other 3000 s × 0.000375 give 1.125 units of growth,
    // which adds one node to the two the child starts with.
    tree->NewBranchTimer(50.0f + 3000.0f);
    ASSERT_EQ(tree->BranchCount(), 2);
    // 3000 s of the slice were still on the timer: one node and an eighth of the next.
    Branch* child = tree->Branches()[1];
    EXPECT_EQ(child->NodeCount(), 3);
}

TEST_F(SimulationTest, TheLastAllowedBranchStopsTheTimer) {
    // The trunk counts towards the maximum, so there is room for just one more branch.
    tree->MaximumBranches = 2;
    LoadTrunk(40);
    // The first attempt, after 50 s, fills the tree. The other 4950 s are dropped, since keeping
    // them would set off a burst of attempts as soon as a branch was removed.
    tree->NewBranchTimer(5000.0f);
    EXPECT_EQ(tree->BranchCount(), 2);
    EXPECT_FLOAT_EQ(tree->fNewBranchTimer, 0.0f);
    tree->NewBranchTimer(100.0f);
    EXPECT_FLOAT_EQ(tree->fNewBranchTimer, 0.0f) << "a full tree's timer does not run";
    // Removing a branch lets attempts resume.
    scene->Destroy(tree->Branches()[1]->gameObject());
    // Destruction waits for a step, and a length of zero carries it out without giving the timer
    // any time.
    scene->Step(0.0f);
    tree->NewBranchTimer(10.0f);
    EXPECT_FLOAT_EQ(tree->fNewBranchTimer, 10.0f);
}

namespace {

// An orthographic camera 10 pixels per unit, looking along +z at the origin from in front.
engine::Camera* AddCamera(engine::Scene& scene) {
    engine::SceneObject* o = scene.CreateObject("Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition(Vector3(0, 0, -100));
    engine::Camera* c = o->AddComponent<engine::Camera>();
    c->orthographic = true;
    // Half the height of the view in units: 100 units over 1000 pixels make 10 pixels per unit.
    c->orthographicSize = 50.0f;
    c->SetPixelSize(1000, 1000);
    return c;
}

} // namespace

TEST_F(SimulationTest, PickingTakesTheNearestNodeUnder20PixelsAndEarlierOnTies) {
    engine::Camera* camera = AddCamera(*scene);
    Branch* trunk = LoadTrunk(40);
    Node* node = trunk->nNodes[20].get();
    const Vector3 s = camera->WorldToScreenPoint(node->vPosition);
    EXPECT_EQ(tree->GetNodeTouchingArbitraryPoint(Vector3(s.x + 19.0f, s.y, 0)), node);
    // Exactly 20 pixels away is already a miss; 19 still hits.
    EXPECT_EQ(tree->GetNodeTouchingArbitraryPoint(Vector3(s.x - 20.0f, s.y, 0)), nullptr);
    // Node 21 is 10 pixels above node 20. The point lies 3 across and 4 down from it, a distance
    // of 5, against about 6.7 from node 20.
    EXPECT_EQ(tree->GetNodeTouchingArbitraryPoint(Vector3(s.x + 3.0f, s.y + 6.0f, 0)), trunk->nNodes[21].get());
    // A child's node 0 sits exactly on its parent node: the earlier branch wins the tie.
    ASSERT_TRUE(tree->SpawnBranch(trunk->nNodes[30].get()));
    const Vector3 t = camera->WorldToScreenPoint(trunk->nNodes[30]->vPosition);
    EXPECT_EQ(tree->GetNodeTouchingArbitraryPoint(Vector3(t.x + 1.0f, t.y, 0)), trunk->nNodes[30].get());
    // Within one branch the lower index wins: node 1 of the child still sits on its node 0.
    Branch* child = tree->Branches()[1];
    // With the trunk out of the list, only the child's own two nodes compete for the point, and
    // they lie on the same spot.
    tree->oBranches.erase(tree->oBranches.begin());
    EXPECT_EQ(tree->GetNodeTouchingArbitraryPoint(Vector3(t.x + 1.0f, t.y, 0)), child->nNodes[0].get());
    // The pointer form reads the mouse.
    scene->input().SetMousePosition({s.x, s.y});
    EXPECT_EQ(tree->GetClosestNodeToMouse(), nullptr) << "the trunk was taken out of the list";
}

TEST_F(SimulationTest, MidTreePointIsTheMiddleOfTheTipsBoxWithTheOrigin) {
    LoadTrunk(41);
    engine::SceneObject* marker = scene->CreateObject("Marker");
    marker->AddComponent<AtMidTree>();
    // Two steps, so that the marker has followed the point whichever of the two components is
    // updated first.
    scene->Step(0.1f);
    scene->Step(0.1f);
    EXPECT_EQ(tree->MidTreePoint, Vector3(0, 20, 0));
    EXPECT_EQ(marker->transform()->position(), Vector3(0, 20, 0));
    // The new tip is at x = -10 and the trunk's at y = 40. Together with the origin they span a
    // box from (-10, 0, 0) to (0, 40, 0), whose middle is (-5, 20, 0).
    LoadStraightBranch(tree->nSeedNode.get(), 11, {0, 0, 0}, {-1, 0, 0});
    scene->Step(0.1f);
    EXPECT_EQ(tree->vMinNodePos, Vector3(-10, 0, 0));
    EXPECT_EQ(tree->MidTreePoint, Vector3(-5, 20, 0));
}

TEST_F(SimulationTest, TubesAreRebuiltEveryTenthOfASecondAndOnRequestWhenTheirBranchChanged) {
    Branch* trunk = LoadTrunk(12);
    Branch* child = LoadChild(trunk->nNodes[5].get(), 6, {1, 0, 0});
    scene->Step(0.04f);
    scene->Step(0.04f);
    // After two steps only 0.08 s have passed; the third brings it to 0.12 s and past the tenth of
    // a second.
    EXPECT_EQ(trunk->tube->version(), 0u);
    scene->Step(0.04f);
    EXPECT_EQ(trunk->tube->version(), 1u);
    EXPECT_EQ(child->tube->version(), 1u);
    EXPECT_EQ(trunk->tube->mesh().vertexCount(), static_cast<size_t>(engine::TubeVertexCount(12, trunk->tube->settings.sides)));
    // Only the branch whose node thickened is rebuilt; the other's mesh would come out the same.
    trunk->nNodes[3]->fRadius = 0.5f;
    tree->ForceTubeUpdate();
    scene->Step(0.01f);
    EXPECT_EQ(trunk->tube->version(), 2u);
    EXPECT_EQ(child->tube->version(), 1u);
    // The request is used up by one step, so the next one rebuilds nothing.
    scene->Step(0.01f);
    EXPECT_EQ(trunk->tube->version(), 2u);
    // A moved tip, a new node and new tube settings each count as a change.
    child->nNodes.back()->vPosition.y += 0.001f;
    EXPECT_TRUE(child->UpdateTubeIfChanged());
    // The first call remembered the state it built from, so a second call without a change has
    // nothing to do.
    EXPECT_FALSE(child->UpdateTubeIfChanged());
    // Gives the trunk's growth curve room beyond its tip, so that the node added next has
    // somewhere to go.
    SteerOn(*trunk);
    ASSERT_TRUE(trunk->AddNewNode());
    EXPECT_TRUE(trunk->UpdateTubeIfChanged());
    trunk->tube->settings.sides = 5;
    EXPECT_TRUE(trunk->UpdateTubeIfChanged());
    EXPECT_EQ(trunk->tube->mesh().vertexCount(), static_cast<size_t>(engine::TubeVertexCount(13, 5)));
    tree->UpdateAllTubes();
    // Version 1 came from the timer, 2 from the moved tip and 3 from the full rebuild, which does
    // not ask whether anything changed.
    EXPECT_EQ(child->tube->version(), 3u) << "the whole rebuild still rebuilds every tube";
}

TEST_F(SimulationTest, AuthoredCurvesLoadAndTheTrunkTapers) {
    ASSERT_TRUE(tree->LoadCurves(VERDANE_SOURCE_DIR "/content/simulation/TreeManager.json"));
    EXPECT_EQ(tree->MaximumBranches, 15);
    // Starts above any allowed radius so that the first comparison passes. Each sample must be
    // strictly smaller than the one before, so a flat stretch in the curve fails too.
    float previous = 2.0f;
    for (int i = 0; i <= 100; ++i) {
        const float v = tree->BranchRadiusCurve.Evaluate(i / 100.0f);
        EXPECT_LT(v, previous) << "base to tip at " << i;
        EXPECT_GT(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
    previous = -1.0f;
    for (int i = 0; i <= 100; ++i) {
        const float v = tree->oLeafGrowthCurve.Evaluate(i / 100.0f);
        EXPECT_GT(v, previous) << "leaves fill out as the branch lengthens, at " << i;
        previous = v;
    }
    // A missing file is reported through the return value.
    EXPECT_FALSE(tree->LoadCurves("/nonexistent/curves.json"));
}
