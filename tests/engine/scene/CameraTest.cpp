/*
 * Checks the camera's mapping between world, viewport and screen, forwards and back, for
 * perspective and orthographic views. Each test builds the same scene: an 800 by 600 screen and a
 * 90 degree camera ten units behind the origin looking along +z, so the expected pixels can be
 * worked out by hand. Later tests change one thing on that camera, such as its rotation,
 * projection or pixel size.
 */
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct CameraScene {
    Scene scene;
    Camera* cam;
    CameraScene() {
        scene.screen().width = 800;
        scene.screen().height = 600;
        SceneObject* o = scene.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform()->SetPosition({0, 0, -10});
        cam = o->AddComponent<Camera>();
        cam->fieldOfView = 90.0f;
    }
};
} // namespace

TEST(Camera, WorldToScreenPutsTheViewCentreMidScreenWithDepth) {
    CameraScene s;
    EXPECT_EQ(s.scene.mainCamera(), s.cam);
    Vector3 c = s.cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(c.x, 400, 1e-3);
    EXPECT_NEAR(c.y, 300, 1e-3);
    EXPECT_NEAR(c.z, 10, 1e-4);
    // With a 90 degree vertical view, a point 10 up at depth 10 sits on the top edge; +x is right.
    Vector3 top = s.cam->WorldToScreenPoint({0, 10, 0});
    EXPECT_NEAR(top.y, 600, 1e-2);
    // The aspect of 4:3 makes the half width at depth 10 about 13.3, so x = 5 lands near 0.69 of
    // the viewport.
    Vector3 right = s.cam->WorldToViewportPoint({5, 0, 0});
    EXPECT_GT(right.x, 0.5f);
    // Behind the camera the depth is negative, which pickers use to skip it.
    EXPECT_LT(s.cam->WorldToScreenPoint({0, 0, -20}).z, 0.0f);
}

TEST(Camera, ScreenPointToRayRoundTripsThroughWorldToScreen) {
    CameraScene s;
    s.cam->transform()->SetEulerAngles({20, 30, 0});
    Vector3 world{3, -2, 7};
    Vector3 screen = s.cam->WorldToScreenPoint(world);
    // The projected point keeps its depth in z, which ScreenToWorldPoint below needs to find the
    // same place along the ray.
    Ray r = s.cam->ScreenPointToRay(screen);
    Vector3 toWorld = world - r.origin;
    EXPECT_NEAR(Vector3::Angle(r.direction, toWorld), 0.0f, 0.05f);
    Vector3 back = s.cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-2);
    EXPECT_NEAR(back.y, world.y, 1e-2);
    EXPECT_NEAR(back.z, world.z, 1e-2);
}

TEST(Camera, OrthographicRaysAreParallel) {
    CameraScene s;
    s.cam->orthographic = true;
    s.cam->orthographicSize = 5;
    Ray a = s.cam->ScreenPointToRay({0, 0, 0});
    Ray b = s.cam->ScreenPointToRay({800, 600, 0});
    EXPECT_NEAR(Vector3::Angle(a.direction, b.direction), 0.0f, 1e-3);
    // The orthographic size is half the view's height, so the bottom and top pixel rows lie 10
    // units apart.
    EXPECT_NEAR(b.origin.y - a.origin.y, 10.0f, 1e-3);
    EXPECT_NEAR(s.cam->WorldToScreenPoint({0, 5, 0}).y, 600, 1e-2);
}

TEST(Camera, RenderTargetAndExplicitSizeOverrideTheScreen) {
    CameraScene s;
    RenderTarget target(256, 128);
    s.cam->targetTexture = &target;
    EXPECT_EQ(s.cam->pixelWidth(), 256);
    EXPECT_NEAR(s.cam->WorldToScreenPoint({0, 0, 0}).x, 128, 1e-3);
    // The target is still attached, so an aspect of 1 instead of 2 shows that the explicit size
    // wins over it.
    s.cam->SetPixelSize(100, 100);
    EXPECT_FLOAT_EQ(s.cam->aspect(), 1.0f);
    s.cam->gameObject()->SetActive(false);
    EXPECT_EQ(s.scene.mainCamera(), nullptr);
}
