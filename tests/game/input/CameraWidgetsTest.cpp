// The small components around the camera: the swipe guard, the pointer-over flag, device tilt,
// and the authored camera values.
#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "input/CameraContent.h"
#include "input/LockSwipe.h"
#include "input/MouseOver.h"
#include "input/RealWorldStatic.h"

#include "CameraRigFixture.h"

namespace Verdane::testing {
namespace {

using engine::Vector3;

// Every test starts with the guard already linked to the rig's controller. The guard is made after
// the rig and needs a frame of its own for the lookup, so a press before that Step would have no
// controller to suspend.
class SwipeGuardTest : public CameraRigTest {
protected:
    LockSwipe* guard = nullptr;
    void SetUp() override {
        BuildPhone();
        guard = scene.CreateObject("DeleteSlider")->AddComponent<LockSwipe>();
        Step();
        ASSERT_EQ(guard->oCameraController.Get(), &cam()); // found on "Camera"
    }
};

// The release is handled inside OnPointerUp itself: no frame runs between the call and the check,
// unlike the dragged case below.
TEST_F(SwipeGuardTest, ReleaseWithoutDragUnlocksAtOnce) {
    input.TouchDown(1, {100, 100});
    guard->OnPointerDown();
    Step();
    EXPECT_TRUE(cam().SwipeSuspended());
    input.TouchUp(1, {100, 100});
    guard->OnPointerUp(false);
    EXPECT_FALSE(cam().SwipeSuspended());
}

TEST_F(SwipeGuardTest, DraggedOffStaysSuspendedUntilTheFingerLifts) {
    input.TouchDown(1, {100, 100});
    guard->OnPointerDown();
    Step();
    input.TouchMove(1, {400, 100});
    // True leaves the lock in place, because the finger is still down and would otherwise start
    // turning the camera halfway through its drag.
    guard->OnPointerUp(true); // the toolkit reports the release of a drag that left the element
    float yaw = Yaw();
    Steps(5);
    EXPECT_TRUE(cam().SwipeSuspended());
    // The finger has moved 300 px by now, so an unchanged yaw shows that the swipe really is
    // suspended and not merely flagged.
    EXPECT_EQ(Yaw(), yaw);
    // The guard notices the lift by reading the touch input in its own frame, so one Step has to
    // follow before the lock and the waiting flag are gone.
    input.TouchUp(1, {420, 100});
    Step();
    EXPECT_FALSE(cam().SwipeSuspended());
    EXPECT_FALSE(guard->bBUGGEDWaitingOnMouseUp);
}

TEST_F(SwipeGuardTest, HidingAPressedElementReleasesItsLock) {
    guard->OnPointerDown();
    // An element hidden under the finger may get no release event, so deactivating it has to give
    // the lock back at once, without waiting for a frame.
    guard->gameObject()->SetActive(false);
    EXPECT_FALSE(cam().SwipeSuspended());
    guard->OnPointerUp(false); // a late release does not take someone else's lock
    // The lock now belongs to another owner. The guard has given its own back, so a further
    // release must leave this one standing.
    cam().UILock(rig.root);
    guard->OnPointerUp(false);
    EXPECT_TRUE(cam().SwipeSuspended());
}

// The graphic is stood in for by a getter and a setter on the colour field, so the tests can read
// the tint straight from there. The starting colour is what an exit has to restore.
class MouseOverTest : public CameraRigTest {
protected:
    MouseOver* over = nullptr;
    engine::Color colour{0.2f, 0.3f, 0.4f, 1};
    void SetUp() override {
        BuildDesktop();
        over = scene.CreateObject("DeleteDeco")->AddComponent<MouseOver>();
        over->oChangeColour = {1, 0, 0, 1};
        over->oThisMaskableGraphic = {[this] { return colour; }, [this](const engine::Color& c) { colour = c; }};
        Step();
    }
};

// The tint goes back at once on exit while the flag lingers: it still reads true after frames 1 to
// 4 and drops in frame 5. That gives code reading the release a few frames to learn where the
// pointer was.
TEST_F(MouseOverTest, FlagOutlivesTheExitByFiveFrames) {
    over->OnPointerEnter();
    EXPECT_TRUE(over->bMouseOver);
    EXPECT_EQ(colour, engine::Color(1, 0, 0, 1));
    over->OnPointerExit(); // the exit arrives before the release is read
    EXPECT_EQ(colour, engine::Color(0.2f, 0.3f, 0.4f, 1));
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        EXPECT_TRUE(over->bMouseOver) << frame;
    }
    Step();
    EXPECT_FALSE(over->bMouseOver);
}

TEST_F(MouseOverTest, ComingBackWithinTheHoldOverKeepsTheFlag) {
    over->OnPointerEnter();
    over->OnPointerExit();
    Steps(3);
    // Entering again has to cancel the pending countdown. Three of the five frames are used up
    // here, so a countdown left running would clear the flag within the next ten.
    over->OnPointerEnter();
    Steps(10);
    EXPECT_TRUE(over->bMouseOver);
}

TEST_F(CameraRigTest, DeviceTiltFollowsGyroAndAddsUpAcceleration) {
    BuildPhone();
    engine::SceneObject* obj = scene.CreateObject("Diorama");
    auto* tilt = obj->AddComponent<RealWorldStatic>();
    // Switched off first, so that the later check proves the component turns the gyro on itself.
    input.SetGyroEnabled(false);
    engine::Quaternion attitude = engine::Quaternion::Euler(10, 20, 30);
    input.SetGyroAttitude(attitude);
    input.SetAcceleration({0, 0, -1});
    Step();
    EXPECT_TRUE(input.gyroEnabled());
    // The device attitude is followed by a 270 degree turn about the local x axis. The order
    // matters, since quaternion products do not commute.
    engine::Quaternion expected = attitude * engine::Quaternion::AngleAxis(270, Vector3::right());
    Vector3 f = obj->transform()->forward(), g = expected * Vector3::forward();
    EXPECT_NEAR(Vector3::Dot(f, g), 1.0f, 1e-5f);
    Vector3 once = obj->transform()->position();
    EXPECT_NEAR(once.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(once, f), 1.0f, 1e-5f); // moved along its own +z
    // The same acceleration adds another whole unit, 1 to 2, although the frame lasts 0.02 s: the
    // movement is not scaled by frame time.
    Step();
    EXPECT_NEAR(obj->transform()->position().Magnitude(), 2.0f, 1e-5f);
    // Checked before another frame runs, as the next one would apply the attitude and acceleration
    // again.
    tilt->UI_Center();
    EXPECT_EQ(obj->transform()->position(), Vector3::zero());
    EXPECT_EQ(obj->transform()->rotation(), engine::Quaternion::identity());
}

// ---------------------------------------------------------------- authored values

TEST(CameraContentTest, ShippedFileLoadsCleanly) {
    nlohmann::json content = CameraContent::ReadFile(VERDANE_CONTENT_DIR "/camera/camera.json");
    ASSERT_TRUE(content.is_object());
    engine::Scene scene;
    CameraRig rig = BuildCameraRig(scene, content, engine::PlatformKind::DesktopLinux);
    EXPECT_TRUE(CameraContent::ApplyController(content["controller"], *rig.controller));
    EXPECT_TRUE(CameraContent::ApplyZoom(content["zoom"], *rig.zoom));
    EXPECT_EQ(rig.zoom->fMinZoom, -15.0f);
    EXPECT_EQ(rig.zoom->fMaxZoom, -5.0f);
    // Compared with the file's own value, so the start zoom can be retuned without touching this
    // test, while the two limits above are pinned.
    EXPECT_EQ(rig.zoom->GetCurrentZoom(), content["layout"]["fStartZoom"].get<float>());
    // The return curve has to end at 1, which stands for full progress to the default pose.
    EXPECT_EQ(rig.controller->oPosReturn.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(scene.Find("Camera")->GetComponent<CameraController>(), rig.controller);
    EXPECT_EQ(scene.mainCamera(), rig.camera);
}

TEST(CameraContentTest, BadValuesAreLoggedAndKeepTheDefaults) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // One case for each way to fail: wrong type, out of range, unknown name, a curve without keys,
    // and a root that is no object.
    const Case cases[] = {
        {R"({"fSwipeDrag": "fast"})", "fSwipeDrag not a number"},
        {R"({"fSwapBonsaiTime": 0})", "fSwapBonsaiTime must be above 0"},
        {R"({"e_CameraMode": "Orbit"})", "e_CameraMode not a camera mode"},
        {R"({"oPosReturn": {"keys": []}})", "oPosReturn"},
        {R"([1, 2])", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::Scene scene;
        CameraRig rig = BuildCameraRig(scene, CameraRigLayout{}, engine::PlatformKind::DesktopLinux);
        // The log keeps growing across cases, so its length is noted and the search covers just
        // the text added by this call.
        size_t logged = TarnwickCore::DebugTools::sInternalLog().size();
        EXPECT_FALSE(CameraContent::ApplyController(nlohmann::json::parse(c.json), *rig.controller));
        EXPECT_NE(TarnwickCore::DebugTools::sInternalLog().substr(logged).find(c.logged), std::string::npos);
        // All four defaults are checked in every case, so a bad value may not disturb its
        // neighbours either.
        EXPECT_EQ(rig.controller->fSwipeDrag, 40.0f);
        EXPECT_EQ(rig.controller->fSwapBonsaiTime, 0.5f);
        EXPECT_EQ(rig.controller->e_CameraMode, CameraMode::AroundZero);
        EXPECT_EQ(rig.controller->oPosReturn.length(), 2u);
    }
    engine::Scene scene;
    CameraRig rig = BuildCameraRig(scene, CameraRigLayout{}, engine::PlatformKind::DesktopLinux);
    // A maximum of -20 lies below the minimum of -15 and would turn the range inside out, so it is
    // refused and both limits stay.
    EXPECT_FALSE(CameraContent::ApplyZoom(nlohmann::json::parse(R"({"fMaxZoom": -20})"), *rig.zoom));
    EXPECT_EQ(rig.zoom->fMaxZoom, -5.0f);
    EXPECT_EQ(rig.zoom->fMinZoom, -15.0f);
    EXPECT_TRUE(CameraContent::ReadFile("/nonexistent/camera.json").is_null());
}

} // namespace
} // namespace Verdane::testing
