// The small spline package: a path through points and an object that follows it with triggers.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/splines/SplineComputer.h"
#include "engine/splines/SplineFollower.h"

using namespace engine;

namespace {

// Puts five evenly spaced points along x; a length of 40 gives 0, 10, 20, 30 and 40. On a
// straight, even line a percentage turns directly into a distance, which keeps the expected values
// simple.
SplineComputer* Line(Scene& scene, float length) {
    auto* s = scene.CreateObject("Line")->AddComponent<SplineComputer>();
    for (int i = 0; i <= 4; ++i) s->points.push_back({length * i / 4.0f, 0, 0});
    return s;
}

} // namespace

TEST(SplineComputer, PassesThroughItsPointsByLengthInTheWorldOfItsObject) {
    Scene scene;
    SplineComputer* line = Line(scene, 40.0f);
    EXPECT_NEAR(line->CalculateLength(), 40.0f, 1e-3f);
    EXPECT_NEAR(line->EvaluatePosition(0.25).x, 10.0f, 1e-3f);
    EXPECT_NEAR(line->EvaluatePosition(1.0).x, 40.0f, 1e-3f);
    EXPECT_NEAR(line->EvaluateDirection(0.5).x, 1.0f, 1e-4f);
    // The points stay as they are and only the object changes, so the results must follow its
    // transform: 40 units become 80, and the middle goes from 20 to 40 in x and up to 5 in y.
    line->transform()->SetPosition({0, 5, 0});
    line->transform()->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(line->CalculateLength(), 80.0f, 1e-2f);
    EXPECT_NEAR(line->EvaluatePosition(0.5).x, 40.0f, 1e-2f);
    EXPECT_NEAR(line->EvaluatePosition(0.5).y, 5.0f, 1e-4f);

    // A closed square of points rounds into a loop that comes back to its start.
    auto* loop = scene.CreateObject("Loop")->AddComponent<SplineComputer>();
    // Four points in a closed loop make four equal spans, the last leading back to the first
    // point. A quarter of the way is therefore the second point, {0, 0, 10}; the wider tolerance
    // leaves room for the rounding of the curve.
    loop->points = {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}};
    loop->closed = true;
    const Vector3 start = loop->EvaluatePosition(0.0), end = loop->EvaluatePosition(1.0);
    EXPECT_LT(Vector3::Distance(start, end), 1e-3f);
    EXPECT_LT(Vector3::Distance(loop->EvaluatePosition(0.25), {0, 0, 10}), 0.5f);
}

TEST(SplineFollower, MovesAtItsSpeedFacingItsWayAndCallsTriggersItPasses) {
    Scene scene;
    SplineComputer* line = Line(scene, 40.0f);
    auto* f = scene.CreateObject("Follower")->AddComponent<SplineFollower>();
    f->followSpeed = 10.0f;
    f->wrapMode = SplineFollower::Wrap::PingPong;
    f->SetSpline(line);
    int passes = 0, backs = 0;
    f->AddTrigger(0.5, SplineFollower::TriggerDirection::Forward, [&] { ++passes; });
    f->AddTrigger(0.5, SplineFollower::TriggerDirection::Backward, [&] { ++backs; });
    // 10 units a second for 0.25 seconds is 2.5 units of the 40, or 0.0625.
    scene.Step(0.25f);
    EXPECT_NEAR(f->percent(), 2.5 / 40.0, 1e-4);
    EXPECT_NEAR(f->transform()->position().x, 2.5f, 1e-2f);
    EXPECT_NEAR(f->transform()->forward().x, 1.0f, 1e-3f);
    // With the first step this makes 8 steps of 2.5 = 20 units. Arriving exactly on a trigger
    // counts as passing it, and it must be called once only.
    for (int i = 0; i < 7; ++i) scene.Step(0.25f); // 20 units: exactly at the trigger
    EXPECT_EQ(passes, 1);
    // 16 steps are 40 units: 20 to the end, where the follower turns round, and 20 back to x = 20.
    // The backward trigger is called on this way, the forward one must stay silent, and the object
    // now faces along -x.
    for (int i = 0; i < 16; ++i) scene.Step(0.25f); // to the end and back past the middle
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_NEAR(f->transform()->forward().x, -1.0f, 1e-3f);
}
