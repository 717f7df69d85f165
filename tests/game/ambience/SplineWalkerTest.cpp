// The path maths creatures walk by, and the walker that moves them along it.
#include <gtest/gtest.h>

#include "ambience/BezierSpline.h"
#include "ambience/SplineWalker.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace Verdane;
using engine::Vector3;

namespace {

// Checks a Bezier path on its own first, then a walker that advances a progress value from 0 to 1
// along it. Straight builds a path whose results can be worked out by hand, and WalkerRig puts a
// walker with an animator on it. Each frame the walker's progress picks the path's segment, and
// the segment supplies the speed and the animation. Tests often take a step of no time first, then
// place the progress by hand and step again.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Two straight segments along +x, 0 -> 30 -> 60, handles a third of the way along, so the
// parameter runs evenly with distance; speeds and animations differ per segment.
BezierSpline* Straight(engine::Scene& scene, const std::string& name = "Path") {
    auto* path = scene.CreateObject(name)->AddComponent<BezierSpline>();
    for (int i = 0; i <= 6; ++i) path->points.push_back({10.0f * i, 0, 0});
    // Speeds and animations have a slot per control point but are read at the joints, points 0, 3
    // and 6. The zeros in between belong to handles and never show up in the expected values.
    path->Speeds = {20, 0, 0, 40, 0, 0, 60};
    path->AnimIndex = {1, 0, 0, 2, 0, 0, 0};
    path->modes.assign(3, BezierControlPointMode::Aligned);
    return path;
}

struct WalkerRig {
    engine::Scene scene;
    // Must stay below the scene: members are initialised in the order they are declared, and this
    // one already creates an object in it.
    BezierSpline* path = Straight(scene);
    SplineWalker* walker = nullptr;
    engine::Animator* animator = nullptr;

    explicit WalkerRig(SplineWalkerMode mode = SplineWalkerMode::Loop) {
        engine::SceneObject* o = scene.CreateObject("Frog");
        walker = o->AddComponent<SplineWalker>();
        walker->Paths.emplace_back(path);
        walker->mode = mode;
        // The animator sits on a child object, so the walker has to find it below itself rather
        // than beside its own component.
        animator = scene.CreateObject("Model", o->transform())->AddComponent<engine::Animator>();
        for (const char* s : {"Idle", "Walk", "Special"}) animator->states.push_back({s, 1.0f, true, "", {}});
        for (const char* s : {"Idle", "Walk", "Special"}) animator->transitions.push_back({"", s, s});
    }
};

} // namespace

TEST(BezierSpline, SegmentIndexPointSpeedAndAnimationAlongThePath) {
    engine::Scene scene;
    BezierSpline* path = Straight(scene);
    struct Case {
        float t;
        int segment;
        float x;
        float speed;
        int anim;
    };
    // With two segments, t is doubled: the whole part is the segment and the rest is the place
    // within it. So 0.25 gives 0.5 of segment 0, x = 15, and 0.5 already belongs to segment 1.
    // Values outside 0 to 1 are clamped, and t = 1 reports location 2, the last joint, whose speed
    // is Speeds[6] = 60.
    for (const Case& c : {Case{-1.0f, 0, 0, 20, 1}, Case{0.0f, 0, 0, 20, 1}, Case{0.25f, 0, 15, 20, 1},
                          Case{0.4999f, 0, 29.994f, 20, 1}, Case{0.5f, 1, 30, 40, 2}, Case{0.75f, 1, 45, 40, 2},
                          Case{1.0f, 2, 60, 60, 0}, Case{3.0f, 2, 60, 60, 0}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(path->GetLocation(c.t), c.segment);
        EXPECT_NEAR(path->GetPoint(c.t).x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(path->GetSpeed(c.t), c.speed);
        EXPECT_EQ(path->GetAnimState(c.t), c.anim);
    }
    // CurveCount counts segments, while NumCurves counts the joints that bound them, one more.
    EXPECT_EQ(path->CurveCount(), 2);
    EXPECT_EQ(path->NumCurves(), 3);
}

TEST(BezierSpline, PointsAndDirectionsAreInTheWorldOfThePathObject) {
    engine::Scene scene;
    BezierSpline* path = Straight(scene);
    path->transform()->SetPosition({5, 2, 0});
    path->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0)); // +x turns to -z
    path->transform()->SetLocalScale({2, 2, 2});
    // Halfway is (30, 0, 0) locally. Scale makes it 60 long, the rotation turns it to -z and the
    // position adds (5, 2, 0). The direction below is rotated too, but stays of unit length
    // whatever the scale.
    ExpectNear(path->GetPoint(0.5f), {5, 2, -60});
    ExpectNear(path->GetDirection(0.3f), {0, 0, -1});

    // A curved segment: a quarter turn from +x to +z.
    BezierSpline* bend = scene.CreateObject("Bend")->AddComponent<BezierSpline>();
    bend->points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 10}, {20, 0, 20}};
    // At either end the direction is that of the nearest handle: from the first point to the
    // second, and from the third to the fourth.
    ExpectNear(bend->GetDirection(0.0f), {1, 0, 0});
    ExpectNear(bend->GetDirection(1.0f), {0, 0, 1});
}

TEST(BezierSpline, APauseHasNoDirectionAndShortListsReadZero) {
    engine::Scene scene;
    BezierSpline* pause = scene.CreateObject("Pause")->AddComponent<BezierSpline>();
    // Four equal points make a curve of zero length, whose derivative is zero. The direction must
    // then come out as the zero vector, not as the result of dividing by that length.
    pause->points.assign(4, {3, 0, 4});
    pause->Speeds = {5};
    ExpectNear(pause->GetDirection(0.5f), Vector3::zero());
    ExpectNear(pause->GetPoint(0.5f), {3, 0, 4});
    EXPECT_FLOAT_EQ(pause->GetSpeed(1.0f), 0.0f); // index 3 is missing
    EXPECT_EQ(pause->GetAnimState(0.2f), 0);

    BezierSpline* empty = scene.CreateObject("Empty")->AddComponent<BezierSpline>();
    EXPECT_EQ(empty->GetLocation(0.7f), 0);
    ExpectNear(empty->GetPoint(0.7f), Vector3::zero());
}

TEST(SplineWalker, MovesBySpeedOverTwoHundredAndFiresEachAnimationOnce) {
    WalkerRig rig;
    rig.scene.Step(0.25f); // first frame: speed 20 -> progress 0.025
    // Progress starts at 0.00001 rather than 0, and a frame adds time * speed / 200: 0.25 * 20 /
    // 200 = 0.025. On a 60-unit path that is 1.5 units.
    EXPECT_NEAR(rig.walker->GetProgress(), 0.00001f + 0.025f, 1e-6f);
    EXPECT_NEAR(rig.walker->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_EQ(rig.animator->currentState(), "Walk");
    EXPECT_FLOAT_EQ(rig.walker->duration, 20.0f);

    // Putting the animator back by hand makes a repeated trigger visible: if the walker fired
    // again within the segment, the state would return to Walk.
    rig.animator->Play("Idle");
    rig.scene.Step(0.25f); // same segment: no new trigger
    EXPECT_EQ(rig.animator->currentState(), "Idle");

    // Twenty frames of 0.025 end at about 0.50001, barely over the joint, so the extra short step
    // makes sure that the second segment has taken effect.
    for (int i = 0; i < 18; ++i) rig.scene.Step(0.25f); // 0.1 a second: past 0.5
    rig.scene.Step(0.1f);
    EXPECT_EQ(rig.walker->location, 1);
    EXPECT_EQ(rig.animator->currentState(), "Special");
    EXPECT_FLOAT_EQ(rig.walker->duration, 40.0f);
    ExpectNear(rig.walker->transform()->forward(), {1, 0, 0});
}

TEST(SplineWalker, EndOfPathByMode) {
    struct Case {
        SplineWalkerMode mode;
        float progress;
        bool forward;
    };
    // From 0.99 on the last segment (speed 40): a quarter second adds 0.05.
    for (const Case& c : {Case{SplineWalkerMode::Loop, 0.0f, true}, Case{SplineWalkerMode::Once, 1.0f, true},
                          Case{SplineWalkerMode::PingPong, 2.0f - 1.04f, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        WalkerRig rig(c.mode);
        // A step of no time gets the walker's first frame over with, without moving it, before the
        // progress is set by hand.
        rig.scene.Step(0.0f);
        rig.walker->progress = 0.99f;
        rig.scene.Step(0.25f);
        // The frame reaches 1.04. Loop starts again at exactly 0 and drops the 0.04 left over,
        // Once stops at 1, and PingPong reflects it to 0.96 and turns round.
        EXPECT_NEAR(rig.walker->GetProgress(), c.progress, 1e-5f);
        EXPECT_EQ(rig.walker->goingForward, c.forward);
    }
}

TEST(SplineWalker, BackwardsByMeasuredChunkLengthThenForwardsAgainFacingItsWay) {
    WalkerRig rig(SplineWalkerMode::PingPong);
    rig.scene.Step(0.0f);
    // Three chunks (the joint count) of a 60-unit line: 20 units each, plus a third.
    ASSERT_EQ(rig.walker->LengthOfCurves.size(), 1u);
    ASSERT_EQ(rig.walker->LengthOfCurves[0].size(), 3u);
    for (float length : rig.walker->LengthOfCurves[0]) EXPECT_NEAR(length, 20.0f + 1.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(rig.walker->PathTotalLength[0], 61.0f, 1e-3f);

    rig.walker->goingForward = false;
    rig.walker->progress = 0.3f; // segment 0, speed 20: 20 / 20.333 a second
    rig.scene.Step(0.1f);
    // Going backwards, the rate is speed / chunk length and not speed / 200: 0.1 * 20 / 20.333
    // takes off about 0.098, leaving about 0.202.
    EXPECT_NEAR(rig.walker->GetProgress(), 0.3f - 2.0f / (20.0f + 1.0f / 3.0f), 1e-5f);
    ExpectNear(rig.walker->transform()->forward(), {-1, 0, 0});
    // Each of these frames is worth about 0.246 backwards, so the first one already passes 0 from
    // 0.202, and the second is walked forwards.
    for (int i = 0; i < 2; ++i) rig.scene.Step(0.25f); // below 0: turned round
    EXPECT_TRUE(rig.walker->goingForward);
    EXPECT_GT(rig.walker->GetProgress(), 0.0f);
}

TEST(SplineWalker, TheExitSegmentHandsOverToTheNextPathAtItsStart) {
    WalkerRig rig(SplineWalkerMode::Once);
    BezierSpline* second = Straight(rig.scene, "Second");
    second->transform()->SetPosition({0, 0, 50});
    rig.walker->Paths.emplace_back(second);
    // The exit is compared with the walker's location, and location 2 is reported only at t = 1.
    // iNextPathID is an index into the walker's Paths.
    rig.path->iSplineExitPointID = 2; // the end of the first path
    rig.path->iNextPathID = 1;
    rig.scene.Step(0.0f);
    rig.walker->progress = 0.999f;
    rig.scene.Step(0.25f); // reaches 1 and stays (Once)
    EXPECT_EQ(rig.walker->iCurrentPathIndex, 0);
    // The exit is noticed in the frame after the end is reached, which is why the index was still
    // 0 above. The new path starts from 0 and is walked in this same frame: 0.25 * 20 / 200 =
    // 0.025.
    rig.scene.Step(0.25f); // at the exit segment: on to path 1 from its start
    EXPECT_EQ(rig.walker->iCurrentPathIndex, 1);
    EXPECT_NEAR(rig.walker->GetProgress(), 0.025f, 1e-5f);
    ExpectNear(rig.walker->transform()->position(), {1.5f, 0, 50}, 1e-3f);

    // Unlike a fresh walker, which starts at 0.00001, this puts the progress at exactly 0.
    rig.walker->UpdateParameters(0, SplineWalkerMode::Loop);
    EXPECT_EQ(rig.walker->iCurrentPathIndex, 0);
    EXPECT_EQ(rig.walker->GetProgress(), 0.0f);
}

TEST(SplineWalker, KeepsItsHeadingThroughAPauseAndTurnsAtItsRate) {
    engine::Scene scene;
    auto* path = scene.CreateObject("Path")->AddComponent<BezierSpline>();
    // East for 30 units, a pause, then north.
    path->points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {30, 0, 0}, {30, 0, 0},
                    {30, 0, 0}, {30, 0, 10}, {30, 0, 20}, {30, 0, 30}};
    path->Speeds.assign(10, 30.0f);
    auto* walker = scene.CreateObject("Snail")->AddComponent<SplineWalker>();
    walker->Paths.emplace_back(path);
    walker->fTurnSpeed = 90.0f;
    scene.Step(0.0f);
    walker->transform()->SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
    // Ten points make three segments, so the pause covers 1/3 to 2/3. The next frame adds only
    // 0.015 and stays inside it, where the path gives no direction to turn to.
    walker->progress = 0.5f; // the pause
    scene.Step(0.1f);
    ExpectNear(walker->transform()->forward(), {1, 0, 0});
    walker->progress = 0.7f;
    // Two frames at 90 degrees a second allow 45 degrees. The progress goes from 0.7 to 0.775, so
    // the target stays due north throughout.
    scene.Step(0.25f);
    scene.Step(0.25f); // 45 degrees of the quarter turn
    EXPECT_NEAR(engine::Quaternion::Angle(walker->transform()->rotation(), engine::Quaternion::LookRotation({1, 0, 0})),
                45.0f, 0.5f);
}
