// What a frame submits: culling, ordering, in-place mesh updates and lines, seen through the
// headless device.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Googletest builds a new fixture for each test, so the device's upload counts and passes start
// from nothing every time.
struct RenderFixture : ::testing::Test {
    Scene scene;
    HeadlessRenderDevice device;
    SceneRenderer renderer;
    Camera* camera = nullptr;

    void SetUp() override {
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // An object at depth z on the axis is z + 10 away from the camera, and anything below -10
        // is behind it.
        cam->transform()->SetPosition({0, 0, -10}); // looking along +z at the origin
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    }
    MeshRenderer* AddBox(const std::string& name, Vector3 at, const std::string& shader = Shaders::Lit) {
        SceneObject* o = scene.CreateObject(name);
        o->transform()->SetPosition(at);
        o->AddComponent<MeshFilter>(MeshBuilder::Sphere(0.5f, 4, 6));
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMaterial(std::make_shared<Material>(shader));
        // Draw commands are identified through their material, so it takes the object's name;
        // DrawnNames() reads it back from there.
        r->material()->SetName(name);
        return r;
    }
    std::vector<std::string> DrawnNames() const {
        std::vector<std::string> out;
        // Looks at the first pass only, in submission order. With no pass recorded, at() throws
        // and the test fails instead of reading past the end.
        for (const auto& c : device.passes().at(0).commands) out.push_back(c.material->name());
        return out;
    }
    // The scene is stepped before it is rendered, so the frame shows the state after this step.
    void Frame() {
        scene.Step(1.0f / 30.0f);
        renderer.Render(scene, device);
    }
};

} // namespace

TEST_F(RenderFixture, CullsByViewLayerAndActivity) {
    AddBox("front", {0, 0, 0});
    AddBox("behind", {0, 0, -30});
    AddBox("offside", {500, 0, 0});
    AddBox("hidden", {1, 0, 0})->gameObject()->SetActive(false);
    auto* layered = AddBox("layered", {-1, 0, 0});
    layered->gameObject()->SetLayer(5);
    // Clears bit 5 alone, so the camera sees every layer except the one "layered" was put on.
    camera->cullingMask = ~(1 << 5);
    auto* disabled = AddBox("disabled", {0, 1, 0});
    disabled->SetEnabled(false);
    Frame();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"front"}));
    // Only "behind" and "offside" count as culled, as they were tested against the view. The
    // inactive, disabled and masked objects are left out without being counted.
    EXPECT_EQ(renderer.stats().culled, 2);

    disabled->SetEnabled(true);
    camera->cullingMask = ~0;
    Frame();
    // "front", "layered" and "disabled" are drawn now; "hidden" still belongs to an inactive
    // object.
    EXPECT_EQ(DrawnNames().size(), 3u);
}

// Opaque near first (what lies behind fails the depth test unshaded), then the background into what
// nothing covered, then decals and blended far to near.
TEST_F(RenderFixture, OpaqueNearFirstThenBackgroundThenBlendedFarToNear) {
    // Objects are added in an order unlike the expected one, so the result has to come from
    // sorting and not from creation order.
    AddBox("glassNear", {0, 0, 1}, Shaders::Transparent);
    AddBox("glassFar", {0, 0, 8}, Shaders::Transparent);
    AddBox("shadow", {0, 0, 3}, Shaders::ContactShadow);
    AddBox("pot", {0, 0, 5});
    AddBox("stone", {0, 0, 2});
    AddBox("sky", {0, 0, 2}, Shaders::Background);
    Frame();
    // Distances from the camera are stone 12 and pot 15, near first; sky follows although it is as
    // near as stone. The shadow at 13 comes before both panes because decals precede blended
    // surfaces, and then the glass goes 18 before 11.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"stone", "pot", "sky", "shadow", "glassFar", "glassNear"}));
}

TEST_F(RenderFixture, MeshesUploadOnceAndUpdateInPlaceWhenTheyChange) {
    MeshRenderer* r = AddBox("pot", {0, 0, 0});
    Frame();
    // The second frame has the same mesh version, so it must neither upload nor update anything.
    Frame();
    EXPECT_EQ(device.stats().meshUploads, 1);
    EXPECT_EQ(device.stats().meshUpdates, 0);

    auto mesh = r->GetComponent<MeshFilter>()->mesh;
    // The vertex count stays the same, which lets the device refresh the mesh it already has.
    // MarkModified below is the signal that there is something to refresh.
    mesh->EditVertices()[0].y += 0.1f;
    mesh->MarkModified();
    Frame();
    EXPECT_EQ(device.stats().meshUploads, 1);
    EXPECT_EQ(device.stats().meshUpdates, 1);

    // A destroyed object's mesh leaves the device's resident set.
    mesh.reset();
    // The local handle was let go just above, since it would otherwise keep the mesh alive after
    // its object is gone. Frames must follow because the device learns of the loss only through
    // rendering.
    scene.Destroy(r->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(device.residentMeshes(), 0u);
}

TEST_F(RenderFixture, TubesAreDrawnThroughTheMeshRendererAndRefreshedOnRebuild) {
    SceneObject* branch = scene.CreateObject("Branch");
    // There is no MeshFilter on this object: the renderer has to take its geometry from the tube
    // component.
    auto* tube = branch->AddComponent<TubeMesh>();
    auto* r = branch->AddComponent<MeshRenderer>();
    r->SetMaterial(std::make_shared<Material>(Shaders::Lit));
    std::vector<Vector3> pts = {{0, -1, 0}, {0, 0, 0}, {0, 1, 0}};
    std::vector<float> radii = {0.3f, 0.2f, 0.1f};
    std::vector<Color32> cols(3, Color32{0, 0, 0, 255});
    tube->SetTube(pts, radii, cols);
    Frame();
    ASSERT_EQ(device.passes().at(0).commands.size(), 1u);
    EXPECT_EQ(device.passes().at(0).commands[0].mesh->vertexCount(), tube->mesh().vertexCount());
    Frame(); // unchanged tube: no refresh
    EXPECT_EQ(device.stats().meshUpdates, 0);
    // Only a radius changes while the number of points stays at three, so the rebuilt tube must
    // reuse the uploaded mesh: still one upload, now one update.
    radii[0] = 0.4f;
    tube->SetTube(pts, radii, cols);
    Frame();
    EXPECT_EQ(device.stats().meshUploads, 1);
    EXPECT_EQ(device.stats().meshUpdates, 1);
}

TEST_F(RenderFixture, LinesFaceTheCameraWithTheirWidthAndScreenLinesGoToTheOverlay) {
    SceneObject* o = scene.CreateObject("Guide");
    auto* line = o->AddComponent<LineRenderer>();
    // The line runs along x and the camera looks along z, so a ribbon turned to the camera can
    // only widen along y. Its height is then the width of 0.5.
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line->startWidth = line->endWidth = 0.5f;
    SceneObject* cut = scene.CreateObject("CutLine");
    auto* screenLine = cut->AddComponent<LineRenderer>();
    screenLine->space = LineSpace::Screen;
    screenLine->SetPositions({{100, 100, 0}, {300, 100, 0}});
    Frame();
    // The world line is drawn in the camera's pass and the screen line in a second one of its own,
    // marked as screen space.
    ASSERT_EQ(device.passes().size(), 2u);
    const Mesh* ribbon = device.passes()[0].commands.at(0).mesh;
    // Seen from -z, the ribbon spreads along y by the width and stays flat in z.
    EXPECT_NEAR(ribbon->bounds().size().y, 0.5f, 1e-5f);
    EXPECT_NEAR(ribbon->bounds().size().z, 0.0f, 1e-5f);
    EXPECT_TRUE(device.passes()[1].pass.screenSpace);
    // Screen positions are in pixels: from 100 to 300 the line is 200 long, untouched by the
    // camera's perspective.
    EXPECT_NEAR(device.passes()[1].commands.at(0).mesh->bounds().size().x, 200.0f, 1e-3f);
}

TEST_F(RenderFixture, TargetsClearOncePerFrameAndReadBackTheirClearColour) {
    RenderTarget target(64, 32);
    SceneObject* o = scene.CreateObject("Capture");
    auto* second = o->AddComponent<Camera>();
    second->targetTexture = &target;
    second->backgroundColor = Color::red();
    // The higher depth places this camera's pass after the main camera's, which is why it is
    // looked up as passes()[1].
    second->depth = 1;
    Frame();
    ASSERT_EQ(device.passes().size(), 2u);
    EXPECT_EQ(device.passes()[1].pass.target, &target);
    // The size comes from the target, not from the screen.
    EXPECT_EQ(device.passes()[1].pass.width, 64);
    Texture px;
    ASSERT_TRUE(device.ReadPixels(&target, px));
    EXPECT_EQ(px.width(), 64);
    // Nothing in the scene is drawable, so any pixel shows the clear colour; opaque red reads back
    // as 255, 0, 0, 255.
    EXPECT_EQ(px.GetPixel(3, 3), Color32(255, 0, 0, 255));
    // A null target stands for the screen itself, so the texture is resized from 64 to the
    // screen's width.
    ASSERT_TRUE(device.ReadPixels(nullptr, px));
    EXPECT_EQ(px.width(), scene.screen().width);
}
