// Cut lines and held branches: what is marked, what the branches' own steps remove over the next
// frames, the undo steps and sounds of each cut, and the save that follows.
#include <cmath>

#include "SimulationFixture.h"
#include "engine/input/InputState.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Camera.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/LeafGrowth.h"

using namespace Verdane;
using Verdane::Testing::SimulationTest;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// These tests give cut lines in pixels and look at the branches in world units, so the fixture
// adds the front camera that ties the two together. It also adds a "CutBranch" sound group, which
// lets a cut be counted by the sounds it spawns.
class PruningTest : public SimulationTest {
protected:
    // Some tests call this again inside a loop to get a fresh scene for each case. Undo steps,
    // sounds and branches then start from nothing, and pointers kept from the previous case must
    // not be used any more.
    void SetUp() override {
        SimulationTest::SetUp();
        camera = AddFrontCamera();
        audio = AddAudio({"CutBranch"});
    }

    // With the front camera a world point (x, y) is the pixel (500 + 10x, 500 + 10y).
    static Vector3 Px(float x, float y) { return {500.0f + 10.0f * x, 500.0f + 10.0f * y, 0.0f}; }

    // Writes both ends of the gesture straight into the tree, in pixels, and runs the handler.
    // This only marks nodes; they are removed when the scene is stepped afterwards, so a test can
    // look at the marks in between.
    void CutLine(Vector3 from, Vector3 to) {
        tree->DeleteLineOrigin = from;
        tree->DeleteLineEnd = to;
        tree->HandleDelete();
    }

    /// A horizontal line across x from -20 to 20 whose band covers the world heights (y - 0.5, y + 0.5].
    void CutAcrossHeight(float y) { CutLine(Px(-20, y - 0.5f), Px(20, y - 0.5f)); }

    // Compares addresses and never reads through b, so it can be asked about a branch that has
    // already been destroyed.
    bool Alive(Branch* b) const {
        for (Branch* live : scene->FindObjectsOfType<Branch>())
            if (live == b) return true;
        return false;
    }

    // The tree's own list is not the same as the objects in the scene: a branch cut too short
    // leaves the list one step before its object is destroyed, so the tests ask both questions.
    bool Listed(Branch* b) const {
        for (Branch* listed : tree->Branches())
            if (listed == b) return true;
        return false;
    }

    size_t UndoSteps() const { return saver->l_oUndoSteps.size(); }

    engine::Camera* camera = nullptr;
    TarnwickCore::AudioManager* audio = nullptr;
};

} // namespace

TEST_F(PruningTest, TrunkCutAtNode8IsRefusedAtNode40ItTakesEverythingAbove) {
    struct Case {
        float height;
        int trunkNodesAfter;
    };
    // Trunk node i stands at height i, so the band around height h holds just node h. Nodes 8 and
    // 10 are refused and all 60 nodes stay; 11 is the lowest cut shown to work and leaves nodes 0
    // to 10, which makes 11.
    for (Case c : {Case{8, 60}, Case{10, 60}, Case{11, 11}, Case{40, 40}}) {
        SetUp();
        Branch* trunk = LoadTrunk(60);
        // The children run level at heights 30 and 45, outside every band tried here. Only the
        // trunk is ever crossed, which is why each case expects exactly one undo step, even where
        // the cut is refused.
        Branch* low = LoadChild(trunk->nNodes[30].get(), 20, {-1, 0, 0});
        Branch* high = LoadChild(trunk->nNodes[45].get(), 30, {1, 0, 0});
        Branch* grandchild = LoadChild(high->nNodes[12].get(), 10, {0, 0, 1});
        CutAcrossHeight(c.height);
        EXPECT_EQ(UndoSteps(), 1u) << c.height;
        // The protected base refuses the cut without the cutting sound (the gesture answers it).
        EXPECT_EQ(SpawnedSounds(), c.trunkNodesAfter < 60 ? 1 : 0) << c.height;
        // Marked nodes and orphaned branches go in the branches' own steps, over more than one
        // frame, so the counts are read only after several.
        Frames(4, kFrame);
        EXPECT_EQ(trunk->NodeCount(), c.trunkNodesAfter) << c.height;
        const bool lowStays = c.trunkNodesAfter > 30, highStays = c.trunkNodesAfter > 45;
        EXPECT_EQ(Alive(low) && Listed(low), lowStays) << c.height;
        EXPECT_EQ(Alive(high), highStays) << c.height;
        EXPECT_EQ(Alive(grandchild), highStays) << "descendants go with their branch, at " << c.height;
        // The trunk counts one, the low child one, and the high child two because it carries the
        // grandchild. A cut at 40 therefore leaves 2 branches, a cut at 11 leaves 1 and a refused
        // cut leaves 4.
        EXPECT_EQ(tree->BranchCount(), 1 + (lowStays ? 1 : 0) + (highStays ? 2 : 0)) << c.height;
        EXPECT_EQ(trunk->l_oChildBranches.size(), static_cast<size_t>(lowStays) + static_cast<size_t>(highStays)) << c.height;
    }
}

TEST_F(PruningTest, ALineAlongNodes5To9CutsAtNode5AndTheStubGoesWhole) {
    Branch* trunk = LoadTrunk(60);
    Branch* child = LoadChild(trunk->nNodes[30].get(), 20, {1, 0, 0});
    // Along the branch from just before node 5 to just before node 10, band above it.
    CutLine(Px(4.5f, 30.0f) - Vector3(0, 5, 0), Px(9.5f, 30.0f) - Vector3(0, 5, 0));
    // Child node i is at pixel (500 + 10i, 800). The line runs from x 545 to 595 at y 795 with its
    // band reaching up to 805, so nodes 5 to 9 all lie inside. Only the lowest of them is marked,
    // since cutting there removes the others too.
    EXPECT_TRUE(child->nNodes[5]->bDelete);
    for (int i : {0, 4, 6, 9}) EXPECT_FALSE(child->nNodes[static_cast<size_t>(i)]->bDelete) << i;
    EXPECT_EQ(trunk->NodeCount(), 60) << "the trunk is not in the band";
    scene->Step(kFrame);
    // Nodes 0 to 4 remain. With a parent radius of 0 a child must keep more than max(10, 11) = 11
    // nodes, so this stub is given up as a whole.
    EXPECT_EQ(child->NodeCount(), 5);
    EXPECT_TRUE(child->bDestroyBranch);
    EXPECT_FALSE(Listed(child)) << "out of the list at once, so it no longer grows";
    EXPECT_TRUE(Alive(child)) << "its object goes in its next step";
    // The parent node is released in the same step as the list entry, before the child's object is
    // gone.
    EXPECT_FALSE(trunk->nNodes[30]->bHasChildBranch);
    EXPECT_TRUE(trunk->l_oChildBranches.empty());
    scene->Step(kFrame);
    EXPECT_FALSE(Alive(child));
}

TEST_F(PruningTest, AChildIsKeptOnlyWhenLongerThanThreeTimesItsParentsRadiusPlusTen) {
    // Parent radius 4: threshold max(⌊3 × 4 + 10⌋, 11) = 22 nodes.
    struct Case {
        int cutAt;
        bool survives;
    };
    // 23 and 22 are the two sides of the threshold: a child left with 23 nodes stays, while one
    // left with exactly 22 goes.
    for (Case c : {Case{25, true}, Case{23, true}, Case{22, false}, Case{20, false}}) {
        SetUp();
        Branch* trunk = LoadTrunk(100, 4.0f);
        Branch* child = LoadChild(trunk->nNodes[30].get(), 60, {1, 0, 0});
        // Turned away from the branch's real course on purpose, so that the direction check
        // further down passes only if the cut worked it out again from the remaining nodes.
        child->vGrowthDirection = Vector3(0, 0, 1);
        // A vertical line just before node k, its band reaching away from the screen's bottom centre.
        CutLine(Px(c.cutAt - 0.5f, 20.0f), Px(c.cutAt - 0.5f, 40.0f));
        // For k = 25 the line is at x 745 and the band ends at 755, around the node at 750. If the
        // mark were missing, the checks below would say nothing about the threshold, so the case
        // stops here.
        ASSERT_TRUE(child->nNodes[static_cast<size_t>(c.cutAt)]->bDelete) << c.cutAt;
        scene->Step(kFrame);
        EXPECT_EQ(child->NodeCount(), c.cutAt);
        EXPECT_EQ(Listed(child), c.survives) << c.cutAt;
        EXPECT_EQ(trunk->nNodes[30]->bHasChildBranch, c.survives) << c.cutAt;
        // The new tip heads on along its last segment.
        EXPECT_NEAR(Vector3::Distance(child->vGrowthDirection, Vector3(1, 0, 0)), 0.0f, 1e-5f) << c.cutAt;
        scene->Step(kFrame);
        EXPECT_EQ(Alive(child), c.survives) << c.cutAt;
    }
}

TEST_F(PruningTest, ALineAcrossThreeBranchesStoresThreeUndoStepsAndPlaysThreeSounds) {
    Branch* trunk = LoadTrunk(60);
    // Each component of a unit vector at 45 degrees, so the nodes of the slanted children stay one
    // unit apart and climb about 0.707 per node.
    const float s = std::sqrt(0.5f);
    Branch* right = LoadChild(trunk->nNodes[12].get(), 20, {s, s, 0});
    Branch* left = LoadChild(trunk->nNodes[14].get(), 20, {-s, s, 0});
    // The band covers heights from 19.5 to 20.5. On the right child node 11 is at 12 + 11 × 0.707
    // = 19.78 and node 12 at 20.49, both inside. On the left child node 8, at 14 + 8 × 0.707 =
    // 19.66, is the first one inside.
    CutAcrossHeight(20.0f);
    EXPECT_EQ(UndoSteps(), 3u);
    EXPECT_EQ(SpawnedSounds(), 3);
    EXPECT_TRUE(trunk->nNodes[20]->bDelete);
    EXPECT_TRUE(right->nNodes[11]->bDelete) << "the first node of the branch inside the band";
    EXPECT_FALSE(right->nNodes[12]->bDelete) << "only one node per branch";
    EXPECT_TRUE(left->nNodes[8]->bDelete);
    // The captures are whole trees taken before anything was removed.
    ASSERT_EQ(saver->l_oUndoSteps[0].roots.size(), 1u);
    // The trunk still has all its 60 nodes in the first capture, although node 20 is already
    // marked by the time this is read.
    EXPECT_EQ(saver->l_oUndoSteps[0].roots[0].nodes.size(), 60u);
    EXPECT_EQ(saver->l_oUndoSteps[0].roots[0].children.size(), 2u);
    Frames(3, kFrame);
    // Node 20 goes with everything above it, leaving nodes 0 to 19. The right child keeps 11 nodes
    // and the left one 8, neither more than the 11 that a parent of radius 0 asks for.
    EXPECT_EQ(trunk->NodeCount(), 20);
    EXPECT_EQ(tree->BranchCount(), 1) << "both children were cut back to 11 nodes or fewer";
}

TEST_F(PruningTest, TheBandLiesOnTheSideAwayFromTheBottomCentre) {
    LoadTrunk(5); // below every line drawn here
    // A vertical line left of the centre, drawn either way: the band reaches further left.
    for (auto [from, to] : {std::pair{Vector3(200, 100, 0), Vector3(200, 300, 0)}, {Vector3(200, 300, 0), Vector3(200, 100, 0)}}) {
        CutLine(from, to);
        // The band is 10 pixels deep. The screen's bottom centre is at (500, 0), to the right of
        // this line, so the far corners lie at 200 - 10 = 190 whichever way the line was drawn.
        EXPECT_FLOAT_EQ(tree->RightAngleP1.x, 190.0f);
        EXPECT_FLOAT_EQ(tree->RightAngleP2.x, 190.0f);
        // P1 is the corner beside the start of the gesture, so it swaps ends with the drawing
        // direction while the side of the band stays the same.
        EXPECT_FLOAT_EQ(tree->RightAngleP1.y, from.y);
    }
    // A horizontal line: the band lies above it.
    CutLine(Vector3(400, 600, 0), Vector3(600, 600, 0));
    EXPECT_EQ(tree->RightAngleP1, Vector3(400, 610, 0));
    CutLine(Vector3(600, 600, 0), Vector3(400, 600, 0));
    EXPECT_EQ(tree->RightAngleP1, Vector3(600, 610, 0));
    EXPECT_EQ(UndoSteps(), 0u) << "no line crossed a node";
    EXPECT_EQ(SpawnedSounds(), 0);
}

TEST_F(PruningTest, ATapOrALineOverNothingCutsNothing) {
    Branch* trunk = LoadTrunk(60);
    const Vector3 onNode = Px(0, 30);
    // A tap gives two equal ends. Even right on top of a node, a line without length has no band
    // that could hold it.
    CutLine(onNode, onNode);
    CutLine(Px(10, 10), Px(20, 10)); // beside the trunk
    scene->Step(kFrame);
    EXPECT_EQ(trunk->NodeCount(), 60);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_EQ(SpawnedSounds(), 0);
    // A cut asks for its save two frames after it took effect, so these extra frames give a
    // wrongly queued save the time to show up.
    Frames(3, kFrame);
    EXPECT_FALSE(TakeSaveRequest());
}

TEST_F(PruningTest, PointInPolygonCountsCrossingsWithTheUpperEdgeInside) {
    // The square has level edges, which show how a point exactly on the border is treated. The
    // diamond has only slanted edges, so there the crossing point has to be worked out along each
    // edge.
    const std::array<Vector3, 4> square{Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 10, 0), Vector3(0, 10, 0)};
    const std::array<Vector3, 4> diamond{Vector3(5, 0, 0), Vector3(10, 5, 0), Vector3(5, 10, 0), Vector3(0, 5, 0)};
    struct Case {
        const std::array<Vector3, 4>* polygon;
        Vector3 point;
        bool inside;
    };
    // On the square, (5, 10) is inside and (5, 0) is outside, so a node on the border between two
    // stacked bands belongs to only one of them. Depth is ignored, as z = 99 shows. For the
    // diamond a point is inside while |x - 5| + |y - 5| stays below 5: (8, 4) gives 4 and is in,
    // (9, 8) gives 7 and is out.
    for (Case c : {Case{&square, {5, 5, 0}, true}, Case{&square, {5, 10, 0}, true}, Case{&square, {5, 0, 0}, false},
                   Case{&square, {-1, 5, 0}, false}, Case{&square, {11, 5, 0}, false}, Case{&square, {5, 5, 99}, true},
                   Case{&diamond, {5, 5, 0}, true}, Case{&diamond, {1, 1, 0}, false}, Case{&diamond, {8, 4, 0}, true},
                   Case{&diamond, {9, 8, 0}, false}})
        EXPECT_EQ(TreeManager::IsPointInPolygon4(*c.polygon, c.point), c.inside)
            << c.point.x << "," << c.point.y << (c.polygon == &square ? " square" : " diamond");
}

TEST_F(PruningTest, HoldingRemovesABranchWholeAndCutsTheTrunkBackToTenNodes) {
    struct Case {
        int trunkNodes;
        bool holdChild;
        int trunkAfter;
        int branchesAfter;
    };
    // A held child goes whole, wherever on it the hold lands. A held trunk falls back to 10 nodes,
    // one fewer than the lowest line cut leaves, and a trunk of exactly 10 loses nothing.
    for (Case c : {Case{60, true, 60, 1}, Case{30, false, 10, 1}, Case{11, false, 10, 1}, Case{10, false, 10, 1}}) {
        SetUp();
        Branch* trunk = LoadTrunk(c.trunkNodes);
        Branch* child = c.holdChild ? LoadChild(trunk->nNodes[30].get(), 40, {1, 0, 0}) : nullptr;
        Node* held = c.holdChild ? child->nNodes[25].get() : trunk->nNodes[static_cast<size_t>(c.trunkNodes - 1)].get();
        tree->DeleteHeldBranch(held);
        EXPECT_EQ(UndoSteps(), 1u) << c.trunkNodes;
        EXPECT_EQ(SpawnedSounds(), 1) << "even when nothing can go, at " << c.trunkNodes;
        EXPECT_TRUE(tree->bForceTubeUpdate);
        // Read before the frames below, because those destroy the held child.
        EXPECT_EQ(tree->HoldForDeleteBranch.Get(), c.holdChild ? child : trunk);
        Frames(3, kFrame);
        EXPECT_EQ(trunk->NodeCount(), c.trunkAfter) << c.trunkNodes;
        EXPECT_EQ(tree->BranchCount(), c.branchesAfter) << c.trunkNodes;
        if (child) {
            EXPECT_FALSE(Alive(child));
        }
    }
    // This runs on the tree of the last case, which already stored one step, so the second step
    // comes from this call alone.
    tree->DeleteHeldBranch(nullptr);
    EXPECT_EQ(UndoSteps(), 2u) << "a hold on nothing still keeps the tree";

    engine::SceneObject* confirm = scene->CreateObject("Confirm");
    engine::SceneObject* cancel = scene->CreateObject("Cancel");
    tree->ConfirmDeleteButton = engine::Weak<engine::SceneObject>(confirm);
    tree->CancelDeleteButton = engine::Weak<engine::SceneObject>(cancel);
    // Clearing both forgets the branch and hides the two buttons, which were created active.
    tree->ClearHeldBranch();
    EXPECT_EQ(tree->HoldForDeleteBranch.Get(), nullptr);
    EXPECT_FALSE(confirm->activeSelf() || cancel->activeSelf());
}

TEST_F(PruningTest, TheTreeIsSavedTwoFramesAfterTheCutTookEffect) {
    for (bool whole : {false, true}) {
        SetUp();
        Branch* trunk = LoadTrunk(60);
        Branch* child = LoadChild(trunk->nNodes[30].get(), 40, {1, 0, 0});
        // Cut back to 30 nodes the child stays; cut at node 5 it goes whole, and still the tree saves.
        child->nNodes[whole ? 5 : 30]->bDelete = true;
        // Drops any request left over from building the tree, so that a later one can only come
        // from the cut.
        TakeSaveRequest();
        scene->Step(kFrame);
        ASSERT_EQ(child->NodeCount(), whole ? 5 : 30);
        EXPECT_FALSE(TakeSaveRequest()) << whole;
        scene->Step(kFrame);
        if (whole) {
            // The child is destroyed one frame before the save is queued, so the wait for the save
            // cannot depend on the cut branch still being there.
            EXPECT_FALSE(Alive(child));
        }
        EXPECT_FALSE(TakeSaveRequest()) << whole;
        scene->Step(kFrame);
        EXPECT_TRUE(TakeSaveRequest()) << whole;
        // The request was cleared when it was read, so finding it set again would mean a second
        // save for the same cut.
        Frames(3, kFrame);
        EXPECT_FALSE(TakeSaveRequest()) << "one save per cut, " << whole;
    }
}

TEST_F(PruningTest, ACutEmptiesTheLeafClusterAndTheTubeFollows) {
    Branch* trunk = LoadTrunk(60);
    trunk->oLeaf->HandleGrowth(1.0f);
    // A size far from that of a new cluster, so that a cluster which kept its old scale through
    // the cut could not pass the check at the end.
    trunk->oLeaf->transform()->SetLocalScale(Vector3(20, 20, 20));
    scene->Step(kFrame); // the tube is built once
    // The version is compared rather than the mesh alone, to show that the tube was rebuilt after
    // the cut.
    const uint64_t before = trunk->tube->version();
    CutAcrossHeight(40.0f);
    scene->Step(kFrame);
    scene->Step(kFrame);
    EXPECT_GT(trunk->tube->version(), before);
    // Forty nodes are left, 0 to 39, and the vertex count has to match a tube through exactly
    // those.
    EXPECT_EQ(trunk->tube->mesh().vertexCount(), static_cast<size_t>(engine::TubeVertexCount(40, trunk->tube->settings.sides)));
    trunk->GrowBranch(1.0f);
    // One second of growth from nothing gives 0.002. The cluster also has to sit on the new last
    // node, not where the old tip was.
    EXPECT_NEAR(trunk->oLeaf->transform()->localScale().x, 0.002f, 1e-6f) << "emptied, regrowing";
    EXPECT_EQ(trunk->oLeaf->transform()->position(), trunk->nNodes.back()->vPosition);
}

TEST_F(PruningTest, TheCutLineIsDrawnOnScreenBetweenTheGesturesEnds) {
    DeleteLineGL* line = DeleteLineGL::Build(*scene);
    EXPECT_FALSE(line->IsVisible());
    line->SetDeleteLineVisible(true);
    scene->input().SetMousePosition({120, 340});
    // Each call takes the mouse position at that moment as one end of the line, so the pointer has
    // to be moved before each of them.
    tree->GetOriginForDelete();
    scene->input().SetMousePosition({610, 420});
    tree->GetEndForDelete();
    scene->Step(kFrame);
    engine::LineRenderer* renderer = line->oLine.Get();
    ASSERT_NE(renderer, nullptr);
    // In screen space the points are plain pixels, which is why the positions below equal the
    // mouse positions with z = 0.
    EXPECT_EQ(renderer->space, engine::LineSpace::Screen);
    ASSERT_EQ(renderer->positionCount(), 2);
    EXPECT_EQ(renderer->GetPosition(0), Vector3(120, 340, 0));
    EXPECT_EQ(renderer->GetPosition(1), Vector3(610, 420, 0));
    const engine::Mesh* ribbon = renderer->BuildMesh(Vector3::zero());
    ASSERT_NE(ribbon, nullptr);
    // Two points make a ribbon with two vertices at each end.
    EXPECT_EQ(ribbon->vertexCount(), 4u);
    line->SetDeleteLineVisible(false);
    EXPECT_FALSE(line->IsVisible());
}
