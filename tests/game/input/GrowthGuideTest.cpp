// The growth guide and the fast-growth arrows: dragging the handle points a branch at a place on
// the backdrop and the branch then grows along what the guide drew; the guide's size follows the
// zoom; arrows show the way during fast growth without changing it.
#include <gtest/gtest.h>

#include "GardenInputFixture.h"
#include "input/CameraZoom.h"
#include "simulation/FastGrowthArrows.h"

namespace Verdane::Testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class GrowthGuideTest : public GardenInputTest {
protected:
    // The lookup uses at(), so an index past the branch's last node throws and fails the test; a
    // negative one turns into a huge unsigned number and throws as well.
    Vector2 NodeOnScreen(const Branch* b, int i) const { return ScreenOf(b->nNodes.at(static_cast<size_t>(i))->vPosition); }
    // Selects the branch, takes the handle and drags it to a point of the backdrop, and lets go.
    void Steer(Branch* a_oBranch, Vector3 a_vOnBackdrop) {
        Tap(NodeOnScreen(a_oBranch, a_oBranch->NodeCount() / 2));
        // A fatal assertion in a helper ends only the helper. The calling test runs on with an
        // unsteered branch, so this failure is the one to read first.
        ASSERT_EQ(guide->oCurrentBranch.Get(), a_oBranch);
        // The handle is taken by a direct call and the button goes down before any frame runs, so
        // the first frame of the drag sees both together.
        handle->SetControlling(true);
        scene->input().SetMouseButton(0, true);
        PointAt(ScreenOf(a_vOnBackdrop));
        Frames(2);
        EXPECT_TRUE(controller->HasLock(LineControl::kCameraLock)) << "the view holds still while the handle is held";
        Release();
        EXPECT_FALSE(handle->bControlling);
        EXPECT_FALSE(controller->HasLock(LineControl::kCameraLock));
    }
    // Samples the curve at 1001 evenly spaced parameters and keeps the smallest distance. The
    // result can only be equal to or larger than the true distance to the curve, so a test that
    // asks for less than a bound errs on the strict side.
    static float DistanceToCurve(const BezierCurve::Points& c, Vector3 p) {
        float best = 1e9f;
        for (int i = 0; i <= 1000; ++i) best = std::min(best, Vector3::Distance(p, BezierCurve::Evaluate(c, i / 1000.0f)));
        return best;
    }
};

TEST_F(GrowthGuideTest, DraggingTheHandlePointsTheBranchAtTheBackdropAndItGrowsAlongTheGuide) {
    const Vector3 target{-60, 50, 30};
    // Copied before the drag, because the direction is judged from where the tip stood when the
    // guide was taken.
    const Vector3 tip = trunk->nNodes.back()->vPosition;
    Steer(trunk, target);
    EXPECT_LT(Vector3::Angle(trunk->vGrowthDirection, target - tip), 1.0f) << "pointed from its tip at the place";
    EXPECT_TRUE(TakeSaveRequest()) << "letting go saves the new direction";
    // Dereferencing copies the control points, so the expected curve stays put while the tree
    // grows. The check below compares the pointers instead: branch and guide must share one set of
    // points, not merely hold equal ones.
    const auto drawn = *guide->oGrowthCurve->points;
    EXPECT_EQ(trunk->oGrowthCurve->points, guide->oGrowthCurve->points) << "the branch follows what the guide draws";

    tree->GrowBranchesAndLeaves(1e6f);
    tree->GrowBranchesAndLeaves(1e6f);
    const Vector3 end = trunk->nNodes.back()->vFinalPosition;
    // The last of the four control points is where a cubic curve ends, so it is the place the tip
    // should reach.
    EXPECT_LT(Vector3::Distance(end, drawn[3]), 1.5f) << "the tip ends where the guide's arrow was";
    // Only nodes from index 40 up are held to the curve, so the trunk must have grown past 40
    // nodes for this loop to check anything.
    for (size_t i = 40; i < trunk->nNodes.size(); ++i)
        EXPECT_LT(DistanceToCurve(drawn, trunk->nNodes[i]->vFinalPosition), 1.5f) << "node " << i;
}

TEST_F(GrowthGuideTest, TheKeysSelectTheBranchesInTurnAndSteerTheSelectedOne) {
    // Holds the key for one frame and leaves it up for another. The frame with the key up keeps
    // two calls with the same key apart as two presses, which stepping with N relies on.
    auto key = [this](engine::KeyCode k) {
        scene->input().SetKey(k, true);
        Frames(1);
        scene->input().SetKey(k, false);
        Frames(1);
    };
    key(engine::KeyCode::N);
    EXPECT_EQ(guide->oCurrentBranch.Get(), trunk) << "the trunk first";
    key(engine::KeyCode::N);
    EXPECT_EQ(guide->oCurrentBranch.Get(), side);
    const Vector3 before = side->vGrowthDirection;
    key(engine::KeyCode::RightArrow);
    // Dropping the height leaves only the turn about the vertical. The angle is unsigned, so the
    // check fixes the size of the step, 15 degrees for one press, but not which way it goes.
    const auto flat = [](Vector3 v) { return Vector3(v.x, 0.0f, v.z); };
    EXPECT_NEAR(Vector3::Angle(flat(before), flat(side->vGrowthDirection)), 15.0f, 0.5f) << "turned about the vertical";
    EXPECT_EQ(side->oGrowthCurve->points, guide->oGrowthCurve->points) << "the guide hands the new way over";
    const Vector3 turned = side->vGrowthDirection;
    key(engine::KeyCode::UpArrow);
    EXPECT_GT(side->vGrowthDirection.y, turned.y) << "up lifts it";
    EXPECT_TRUE(TakeSaveRequest());
    key(engine::KeyCode::N);
    EXPECT_EQ(guide->oCurrentBranch.Get(), trunk) << "and round again";
}

TEST_F(GrowthGuideTest, OffTheBackdropTheBranchIsPointedAtTheSeed) {
    backdrop->SetActive(false);
    Steer(side, {-60, 50, 30});
    const Vector3 tip = side->nNodes.back()->vPosition;
    // The seed is at the origin, so the way from the tip to it is the tip's position negated: from
    // (10, 40, 0) it is (-10, -40, 0). The point handed to Steer has no part in the result here.
    EXPECT_LT(Vector3::Angle(side->vGrowthDirection, -tip), 0.5f);
}

TEST_F(GrowthGuideTest, TheGuidesLengthConeAndLineFollowTheZoom) {
    auto* zoom = scene->CreateObject("CameraZoom")->AddComponent<CameraZoom>();
    // The limits are wide enough for the three zooms below to pass through the clamp unchanged.
    zoom->fMinZoom = -1000.0f;
    zoom->fMaxZoom = 10.0f;
    guide->oCameraZoom = zoom;
    struct Case {
        float zoom, length, cone;
    };
    // The expected values lie on straight lines: length is 40 plus a quarter of the distance
    // zoomed out, cone is 1 plus a two-hundredth of it. At -200 that gives 40 + 50 = 90 and 1 + 1
    // = 2. Zoom 0 must stay last, because the width check after the loop reads what that case left
    // behind.
    for (Case c : {Case{-200.0f, 90.0f, 2.0f}, Case{-40.0f, 50.0f, 1.2f}, Case{0.0f, 40.0f, 1.0f}}) {
        zoom->SetZoomClamped(c.zoom);
        guide->UpdateGuideLine();
        EXPECT_FLOAT_EQ(guide->fLineLength, c.length) << c.zoom;
        EXPECT_FLOAT_EQ(guide->BranchCone->transform()->localScale().x, c.cone) << c.zoom;
    }
    EXPECT_FLOAT_EQ(guide->oGuideLine->startWidth, 1.2f) << "at 0 the line keeps the width it had";
}

TEST_F(GrowthGuideTest, SteeringASecondBranchLeavesTheFirstOnItsOwnCurve) {
    Steer(side, {80, 60, 30});
    // A copy of the values, since the guide is about to draw for another branch. Afterwards the
    // pointers must differ, so that the guide no longer writes to the side branch, and the values
    // must still match this copy.
    const auto sideCurve = *side->oGrowthCurve->points;
    Steer(trunk, {-60, 50, 30});
    EXPECT_NE(side->oGrowthCurve->points, guide->oGrowthCurve->points);
    EXPECT_EQ(*side->oGrowthCurve->points, sideCurve) << "the first branch keeps the shape it was given";
}

TEST_F(GrowthGuideTest, FastGrowthArrowsShowTheWayOnTheBranchesThereAtItsStartWithoutChangingIt) {
    auto* arrows = scene->CreateObject("FastGrowthArrows")->AddComponent<FastGrowthArrows>();
    arrows->oTemplate.name = "Arrow";
    // An arrow is built with the same GrowthGuideLine component as the guide, which hands its
    // curve to the branch it is on. That is why the test also checks that the trunk's curve is
    // left alone.
    arrows->oTemplate.build = [](engine::Scene& s, engine::Transform* parent) {
        engine::SceneObject* o = s.CreateObject("Arrow", parent);
        o->AddComponent<engine::LineRenderer>();
        auto* g = o->AddComponent<GrowthGuideLine>();
        g->BranchCone = s.CreateObject("Cone", o->transform());
        return o;
    };
    // Both the pointer and the values are kept: the first shows a curve that was swapped for
    // another, the second one that was overwritten in place.
    const auto trunkCurve = trunk->oGrowthCurve->points;
    const auto trunkPoints = *trunkCurve;
    clock->PassTime(86400.0f);
    clock->UI_StartFastGrowthButton();
    Frames(1);
    ASSERT_EQ(clock->oGrowthMode, GrowthMode::FastGrowth);
    EXPECT_EQ(arrows->oLineArrows.size(), 2u) << "one per branch";
    EXPECT_EQ(trunk->oGrowthCurve->points, trunkCurve);
    EXPECT_EQ(*trunk->oGrowthCurve->points, trunkPoints) << "an arrow does not give its branch a new way";
    tree->SpawnBranch(trunk->nNodes[30].get());
    Frames(1);
    EXPECT_EQ(arrows->oLineArrows.size(), 2u) << "a branch sprouting meanwhile gets none";
    // The cap of 120 frames makes a fast growth that never ends fail at the next assertion instead
    // of hanging the test.
    for (int i = 0; i < 120 && clock->oGrowthMode == GrowthMode::FastGrowth; ++i) Frames(1);
    ASSERT_EQ(clock->oGrowthMode, GrowthMode::Normal);
    Frames(16);
    EXPECT_TRUE(arrows->oLineArrows.empty()) << "gone half a second after";

    clock->PassTime(86400.0f);
    clock->UI_StartFastGrowthButton();
    Frames(1);
    // The branch that sprouted during the first run is counted now, because it is there when the
    // second run starts.
    EXPECT_EQ(arrows->oLineArrows.size(), static_cast<size_t>(tree->BranchCount())) << "a fresh set for every branch";
}

} // namespace
} // namespace Verdane::Testing
