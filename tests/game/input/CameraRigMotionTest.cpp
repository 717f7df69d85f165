// The rig's placements: two-finger and keyboard pans, the pivot settings, the return to the
// default pitch and the sideways slide between save slots.
#include "core/logging/DebugTools.h"

#include "CameraRigFixture.h"

namespace Verdane::testing {
namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraRigMotionTest : public CameraRigTest {
protected:
    Vector3 CameraLocal() const { return rig.cameraObject->transform()->localPosition(); }
    Vector3 PivotPos() const { return rig.pivot->transform()->position(); }
    Vector3 RootPos() const { return rig.root->transform()->position(); }
};

TEST_F(CameraRigMotionTest, TwoFingerPanNeedsBothFingersPastTheThreshold) {
    BuildPhone();
    cam().UIToggleCameraControl(static_cast<int>(CameraMode::PanPivot));
    // Both fingers start at the screen centre, where the stored positions begin.
    input.TouchDown(1, {640, 360});
    input.TouchDown(2, {640, 360});
    Step();
    auto moveBoth = [&](Vector2 a, Vector2 b) {
        input.TouchMove(1, a);
        input.TouchMove(2, b);
        Step();
    };
    moveBoth({630, 360}, {630, 360}); // 10 px each: not past it
    EXPECT_EQ(cam().vNewCameraPosition.x, 0.0f);
    moveBoth({625, 360}, {625, 360}); // slow moves add up: 15 px from the stored centre
    EXPECT_EQ(cam().vNewCameraPosition.x, 5.0f);
    EXPECT_EQ(cam().vTouch0PosLastFrame, Vector3(625, 360, 0));
    EXPECT_NEAR(CameraLocal().x, 5.0f * 0.02f, 1e-5f); // eased towards the target by dt
    moveBoth({625, 340}, {625, 340}); // both down 20 px
    EXPECT_EQ(cam().vNewCameraPosition.y, 5.0f);
    EXPECT_EQ(cam().fMultiTouchInputDeadTimer, 0.0f);
    moveBoth({600, 340}, {650, 340}); // apart, not together: no pan (the pinch zooms instead)
    EXPECT_EQ(cam().vNewCameraPosition, Vector3(5, 5, 0));
}

TEST_F(CameraRigMotionTest, AroundZeroKeepsTheCameraHomeAndIgnoresPans) {
    BuildPhone();
    rig.cameraObject->transform()->SetLocalPosition({3, 3, 3});
    input.TouchDown(1, {640, 360});
    input.TouchDown(2, {640, 360});
    Step();
    input.TouchMove(1, {600, 360});
    input.TouchMove(2, {600, 360});
    Step();
    EXPECT_EQ(cam().vNewCameraPosition, Vector3::zero());
    EXPECT_EQ(CameraLocal(), Vector3::zero());
}

TEST_F(CameraRigMotionTest, KeyboardPanMovesTheTargetOneUnitAStep) {
    BuildDesktop();
    cam().UIToggleCameraControl(static_cast<int>(CameraMode::PanUp));
    input.SetKey(KeyCode::J, true);
    input.SetKey(KeyCode::I, true);
    Steps(2);
    EXPECT_EQ(cam().vNewCameraPosition, Vector3(-2, 2, 0));
    // PanUp follows only the height of the target.
    EXPECT_EQ(CameraLocal().x, 0.0f);
    EXPECT_GT(CameraLocal().y, 0.0f);
    input.SetKey(KeyCode::I, false);
    // Far enough up, the world origin sinks out of the lower band of the view and "i" stops.
    cam().vNewCameraPosition = {};
    input.SetKey(KeyCode::J, false);
    input.SetKey(KeyCode::I, true);
    Steps(200);
    float y = cam().vNewCameraPosition.y;
    Steps(20);
    EXPECT_EQ(cam().vNewCameraPosition.y, y);
    EXPECT_GT(y, 0.0f);
}

TEST_F(CameraRigMotionTest, PivotSettingsActOnlyInBase) {
    BuildDesktop();
    cam().oLinks.midTreePoint = [] { return Vector3(0, 10, 0); };
    cam().SetPivotSetting(PivotAround::Middle);
    Steps(3);
    ExpectNear(PivotPos(), {0, 3, 0}); // AroundZero: the pivot stays where the scene put it

    cam().UIToggleCameraControl(static_cast<int>(CameraMode::Base));
    Step();
    ExpectNear(PivotPos(), {0, 3 + 7 * 0.02f, 0}); // eased by dt towards the tree's middle
    EXPECT_EQ(rig.marker->transform()->position(), PivotPos());

    cam().SetPivotSetting(static_cast<int>(PivotAround::Seed));
    Vector3 before = PivotPos();
    Step();
    ExpectNear(PivotPos(), before * 0.98f);
}

TEST_F(CameraRigMotionTest, FocusDriftsTowardsATipNearTheEdgeAndBackNearTheCentre) {
    BuildDesktop();
    cam().UIToggleCameraControl(static_cast<int>(CameraMode::Base));
    cam().oLinks.midTreePoint = [] { return Vector3(0, 3, 0); };
    Vector3 tip{0, 3, 0};
    cam().FocusModePivot = [&] { return std::optional<Vector3>(tip); };
    cam().DistanceTowardFocusPivot = 0.0f;

    tip = {40, 3, 0}; // far off the right edge
    Steps(10);
    EXPECT_NEAR(cam().DistanceTowardFocusPivot, 0.10f, 1e-4f);
    tip = {0.1f, 3.1f, 0}; // in the middle of the view
    Steps(4);
    EXPECT_NEAR(cam().DistanceTowardFocusPivot, 0.06f, 1e-4f);

    // The node is gone (pruned): the pivot heads for the origin.
    cam().FocusModePivot = [] { return std::optional<Vector3>(); };
    Vector3 before = PivotPos();
    Step();
    ExpectNear(PivotPos(), before * 0.98f);
}

TEST_F(CameraRigMotionTest, ZoomedOutSettingsSelectTheGrowToolEveryStep) {
    BuildDesktop();
    cam().UIToggleCameraControl(static_cast<int>(CameraMode::Base));
    int growCalls = 0;
    cam().oLinks.selectGrowTool = [&] { ++growCalls; };
    cam().SetPivotSetting(PivotAround::ZoomOutToLeft);
    Steps(3);
    EXPECT_EQ(growCalls, 3);
    // Left of the camera, a quarter of the way from the tree manager to the camera.
    Vector3 camPos = rig.cameraObject->transform()->position();
    ExpectNear(cam().ZoomOutPointToLeft, camPos * 0.25f + Vector3(-1, 0, 0) * camPos.Magnitude() * 0.25f, 1e-2f);

    size_t logged = TarnwickCore::DebugTools::sInternalLog().size();
    cam().SetPivotSetting(PivotAround::ZoomOutMenu);
    Step();
    EXPECT_EQ(growCalls, 4);
    std::string tail = TarnwickCore::DebugTools::sInternalLog().substr(logged);
    EXPECT_NE(tail.find("[Alert]"), std::string::npos);
    EXPECT_NE(tail.find("Is this code being used again?"), std::string::npos);
}

TEST_F(CameraRigMotionTest, ReturnToDefaultLevelsTheRigAndTheZoomTogether) {
    struct Case {
        float startPitch, midPitch;
    };
    // A pitch read above 180 is taken as negative, so the rig turns the short way round.
    for (Case c : {Case{30, 15.6f}, Case{340, 349.6f}}) {
        SCOPED_TRACE(c.startPitch);
        engine::Scene fresh{nullptr, &input};
        rig = BuildCameraRig(fresh, CameraRigLayout{}, engine::PlatformKind::Android);
        cam().oPosReturn = engine::AnimationCurve::Linear(0, 0, 1, 1);
        zoom().oZoomReturn = engine::AnimationCurve::Linear(0, 0, 1, 1);
        fresh.Step(0.02f);
        rig.root->transform()->SetEulerAngles({c.startPitch, 40, 0});
        zoom().SetZoomClamped(-6.0f);
        cam().LockCamera("Menu");
        cam().ReturnToDefault();
        for (int i = 0; i < 12; ++i) fresh.Step(0.02f); // 0.24 s of the 0.5 s
        EXPECT_NEAR(rig.root->transform()->eulerAngles().x, c.midPitch, 1e-2f);
        EXPECT_NEAR(zoom().GetCurrentZoom(), -6.0f - 4.0f * 0.48f, 1e-3f);
        for (int i = 0; i < 13; ++i) fresh.Step(0.02f);
        ExpectNear(rig.root->transform()->eulerAngles(), {0, 40, 0}, 1e-2f);
        EXPECT_NEAR(zoom().GetCurrentZoom(), -10.0f, 1e-4f);
    }
}

class SlideTest : public CameraRigMotionTest {
protected:
    int loads = 0;
    std::vector<bool> fades;
    engine::SceneObject* world = nullptr;
    engine::SceneObject* environment = nullptr;

    void SetUp() override {
        BuildPhone();
        cam().oSwapBonsaiCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        cam().oLinks.offscreenLoad = [this] { ++loads; };
        cam().oLinks.fadeLoadScreen = [this](bool on) { fades.push_back(on); };
        world = scene.CreateObject("World");
        environment = scene.CreateObject("Environment", world->transform());
        environment->transform()->SetPosition({0, -1, 5});
        cam().tEnvironment = environment;
        cam().LockCamera("Menu"); // the save-slot screen holds it
    }
};

TEST_F(SlideTest, SlidesOutLoadsAndComesBackFromTheOtherSideInTwoHalves) {
    cam().SwapBonsai(1);
    EXPECT_EQ(fades, std::vector<bool>{false});
    EXPECT_EQ(environment->transform()->parent(), rig.cameraObject->transform());

    Steps(6);
    ExpectNear(RootPos(), {15 * 0.12f / 0.25f, 0, 0});
    // The environment rides along, so only the tree appears to move.
    ExpectNear(environment->transform()->position(), Vector3(0, -1, 5) + RootPos());
    Steps(6); // 0.24 s: not yet out of view
    EXPECT_EQ(loads, 0);
    Step(); // 0.26 s: the first half is over
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(cam().bSwappingBack);
    ExpectNear(RootPos(), {-30, 0, 0});

    cam().SwapBonsai(-1); // a second press mid-slide changes nothing
    Steps(12);
    EXPECT_EQ(fades.size(), 1u);
    EXPECT_LT(RootPos().x, 0.0f);
    Step();
    ExpectNear(RootPos(), Vector3::zero());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(fades, (std::vector<bool>{false, true}));
    EXPECT_EQ(environment->transform()->parent(), world->transform());
    ExpectNear(environment->transform()->position(), {0, -1, 5});
    Steps(5);
    ExpectNear(RootPos(), Vector3::zero());
}

TEST_F(SlideTest, SlideWaitsWhileTheCameraIsFreeAndFollowsTheRigsRight) {
    rig.root->transform()->SetPosition({2, 0, 0});
    rig.root->transform()->SetEulerAngles({0, 90, 0}); // right is now −z
    cam().SwapBonsai(-1);
    cam().UnlockCamera("Menu");
    Steps(20);
    ExpectNear(RootPos(), {2, 0, 0});
    cam().LockCamera("Menu");
    Steps(13);
    ExpectNear(RootPos(), {2, 0, -30}); // slid along +z first, so the far side is twice that along −z
    Steps(13);
    ExpectNear(RootPos(), {2, 0, 0});
}

} // namespace
} // namespace Verdane::testing
