// The GL device on an offscreen window (Mesa through EGL): drawing into the window and into
// targets, reading back, in-place buffer updates, losing the context and resizing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/CameraColourGrading.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCapture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class GlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override {
        WindowSettings ws;
        ws.width = 160;
        ws.height = 120;
        ws.vsync = false;
        window = std::make_unique<SdlWindow>();
        if (!window->Open(ws)) GTEST_SKIP() << "no GL context: " << window->error();
        window->FillScreen(scene->screen());
        device = std::make_unique<GlRenderDevice>(window->gles());
        SceneObject* cam = scene->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
        // The quad faces +z, so the camera looks back at it from +z.
        cam->transform()->SetPosition({0, 0, 5});
        cam->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        SceneObject* q = scene->CreateObject("Quad");
        mesh = MeshBuilder::Quad(2, 2);
        q->AddComponent<MeshFilter>(mesh);
        material = std::make_shared<Material>(Shaders::Unlit);
        material->SetColor("_Color", Color::red());
        material->cull = CullMode::Back; // must face the camera to show at all
        q->AddComponent<MeshRenderer>()->SetMaterial(material);
    }
    void TearDown() override {
        scene.reset(); // renderers go before the device and the context
        device.reset();
        window.reset();
    }
    Color32 Centre(const RenderTarget* target = nullptr) {
        Texture px;
        EXPECT_TRUE(device->ReadPixels(target, px));
        return px.GetPixel(px.width() / 2, px.height() / 2);
    }
    Color32 Corner(const RenderTarget* target = nullptr) {
        Texture px;
        EXPECT_TRUE(device->ReadPixels(target, px));
        return px.GetPixel(1, 1);
    }

    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderDevice> device;
    SceneRenderer renderer;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

} // namespace

TEST_F(GlFixture, DrawsFacingQuadsAndReadsTheWindowBack) {
    renderer.Render(*scene, *device);
    EXPECT_TRUE(device->shaderError().empty()) << device->shaderError();
    EXPECT_EQ(Centre(), Color32(255, 0, 0, 255));
    EXPECT_EQ(Corner(), Color32(0, 0, 255, 255));
    // Every built-in shader compiles and links on this driver.
    for (const char* s : {Shaders::Lit, Shaders::Cutout, Shaders::Leaf, Shaders::LeafCards, Shaders::Transparent,
                          Shaders::Soil, Shaders::Water, Shaders::Background, Shaders::Line, Shaders::ContactShadow, Shaders::Unlit}) {
        material->SetShader(s);
        material->cull = CullMode::Off;
        renderer.Render(*scene, *device);
        EXPECT_TRUE(device->shaderError().empty()) << s << ": " << device->shaderError();
    }
}

// The camera's grading greys the scene and its background alike, as a post effect would.
TEST_F(GlFixture, ColourGradingDesaturatesEverythingTheCameraDraws) {
    auto* grading = camera->gameObject()->AddComponent<CameraColourGrading>();
    grading->saturation = 0.0f;
    material->SetShader(Shaders::Lit);
    renderer.Render(*scene, *device);
    Color32 c = Centre();
    EXPECT_NEAR(c.r, c.g, 1);
    EXPECT_NEAR(c.g, c.b, 1);
    EXPECT_GT(c.r, 10) << "grey, not black";
    grading->saturation = 1.0f;
    renderer.Render(*scene, *device);
    EXPECT_GT(Centre().r, Centre().g + 40) << "full colour again";
}

// Foliage keeps its green while the pot is half full and browns as it runs dry.
TEST_F(GlFixture, LeavesBrownWithDryness) {
    material->SetShader(Shaders::Leaf);
    material->SetColor("_Colour1", {0.25f, 0.5f, 0.2f, 1});
    material->SetColor("_Colour2", {0.4f, 0.7f, 0.3f, 1});
    material->cull = CullMode::Off;
    auto greenMinusRed = [&](float dryness) {
        material->SetFloat("_Dryness", dryness);
        renderer.Render(*scene, *device);
        Color32 c = Centre();
        return static_cast<int>(c.g) - static_cast<int>(c.r);
    };
    EXPECT_GT(greenMinusRed(0.0f), 30);
    EXPECT_GT(greenMinusRed(0.5f), 30) << "half a pot of water is no drought";
    EXPECT_LT(greenMinusRed(1.0f), 0) << "a dry pot's leaves turn brown";
}

// Particle quads are built for the view and drawn with the scene.
TEST_F(GlFixture, ParticlesDrawAsFacingQuads) {
    scene->FindObjectOfType<MeshRenderer>()->SetEnabled(false);
    SceneObject* o = scene->CreateObject("Drops");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->startSize = 3.0f;
    ps->startSpeed = 0.0f;
    ps->gravity = {0, 0, 0};
    ps->startColor = Color::green();
    ps->Emit(1);
    o->AddComponent<ParticleSystemRenderer>();
    renderer.Render(*scene, *device);
    EXPECT_GT(Centre().g, 200);
    EXPECT_LT(Centre().b, 60) << "the quad covers the blue background";
}

TEST_F(GlFixture, MeshChangesUpdateTheBuffersInPlace) {
    renderer.Render(*scene, *device);
    EXPECT_EQ(device->stats().meshUploads, 1);
    // Move the quad out of the centre by editing its vertices.
    for (Vector3& v : mesh->EditVertices()) v.x += 100.0f;
    mesh->MarkModified();
    for (Vector3& v : mesh->EditVertices()) v.x -= 100.5f + 1.0f; // now spans x -2.5..-0.5
    mesh->MarkModified();
    renderer.Render(*scene, *device);
    EXPECT_EQ(device->stats().meshUploads, 1);
    EXPECT_EQ(device->stats().meshUpdates, 1);
    EXPECT_EQ(Centre(), Color32(0, 0, 255, 255)) << "the drawn quad moved with its vertices";
}

TEST_F(GlFixture, CamerasRenderIntoTargetsAndSurviveALostContextAndAResize) {
    RenderTarget target(64, 48);
    camera->targetTexture = &target;
    camera->backgroundColor = Color::green();
    renderer.Render(*scene, *device);
    EXPECT_EQ(Centre(&target), Color32(255, 0, 0, 255));
    EXPECT_EQ(Corner(&target), Color32(0, 255, 0, 255));
    camera->targetTexture = nullptr;

    device->ContextLost(); // every GPU name forgotten; next frame makes them again
    renderer.Render(*scene, *device);
    EXPECT_EQ(Centre(), Color32(255, 0, 0, 255));
    EXPECT_EQ(device->stats().meshUploads, 2);

    SDL_SetWindowSize(window->handle(), 200, 100);
    window->RefreshSize();
    window->FillScreen(scene->screen());
    renderer.Render(*scene, *device);
    Texture px;
    ASSERT_TRUE(device->ReadPixels(nullptr, px));
    EXPECT_EQ(px.width(), scene->screen().width);
    EXPECT_EQ(px.GetPixel(px.width() / 2, px.height() / 2), Color32(255, 0, 0, 255));
}

// Without a wait the driver may queue frame after frame (llvmpipe does, unpaced runs ran to
// gigabytes); the device holds at most two frames pending however fast frames come.
TEST_F(GlFixture, FramesInFlightStayBoundedWithoutSwapOrFinish) {
    size_t most = 0;
    for (int i = 0; i < 60; ++i) {
        renderer.Render(*scene, *device);
        most = std::max(most, device->framesInFlight());
    }
    EXPECT_GE(most, 1u) << "every frame is fenced";
    EXPECT_LE(most, GlRenderDevice::kMaxFramesInFlight);
    device->ContextLost();
    EXPECT_EQ(device->framesInFlight(), 0u) << "fences of a lost context are forgotten";
}

// Pixels read through a buffer arrive after the frame moved on, and each ticket pays out once.
TEST_F(GlFixture, ReadBackThroughAPixelBufferArrivesLaterAndOnce) {
    RenderTarget target(64, 48);
    camera->targetTexture = &target;
    camera->backgroundColor = Color::green();
    renderer.Render(*scene, *device);
    const uint64_t ticket = device->BeginReadPixels(&target);
    ASSERT_NE(ticket, 0u);
    camera->backgroundColor = Color::black();
    renderer.Render(*scene, *device); // drawn over before the pixels are collected
    Texture px;
    ReadbackStatus status = ReadbackStatus::Pending;
    for (int i = 0; i < 100 && status == ReadbackStatus::Pending; ++i) status = device->CollectPixels(ticket, px, false);
    if (status == ReadbackStatus::Pending) status = device->CollectPixels(ticket, px, true);
    ASSERT_EQ(status, ReadbackStatus::Ready);
    EXPECT_EQ(px.width(), 64);
    EXPECT_EQ(px.GetPixel(32, 24), Color32(255, 0, 0, 255));
    EXPECT_EQ(px.GetPixel(1, 1), Color32(0, 255, 0, 255)) << "the frame the read began in";
    EXPECT_EQ(device->CollectPixels(ticket, px, true), ReadbackStatus::Failed) << "spent";
    EXPECT_EQ(device->CollectPixels(ticket + 100, px, true), ReadbackStatus::Failed) << "never issued";

    const uint64_t lost = device->BeginReadPixels(&target);
    device->ContextLost();
    EXPECT_EQ(device->CollectPixels(lost, px, true), ReadbackStatus::Failed) << "forgotten with its context";
}

// A capture at twice the window's size draws the same frame into a larger target; the window's
// own frames are untouched by it.
TEST_F(GlFixture, ScreenCaptureAtAScaleDrawsTheFrameLargerAndLeavesTheWindowAlone) {
    RenderCapture& capture = scene->Service<RenderCapture>();
    Texture px;
    EXPECT_FALSE(capture.CaptureScreen(1, px)) << "no device installed";
    capture.SetDevice(device.get());
    renderer.Render(*scene, *device);
    ASSERT_TRUE(capture.CaptureScreen(2, px));
    EXPECT_EQ(px.width(), 2 * scene->screen().width);
    EXPECT_EQ(px.height(), 2 * scene->screen().height);
    EXPECT_EQ(px.GetPixel(px.width() / 2, px.height() / 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(px.GetPixel(2, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(device->windowTarget(), nullptr);
    EXPECT_EQ(scene->screen().width, 160);
    renderer.Render(*scene, *device);
    ASSERT_TRUE(capture.CaptureScreen(1, px));
    EXPECT_EQ(px.width(), 160);
    EXPECT_EQ(px.GetPixel(80, 60), Color32(255, 0, 0, 255));
    capture.SetDevice(nullptr);
}

// A branch's tube is drawn from the tube's own mesh; thickening moves only its vertices, so the
// index buffer stays as uploaded until the point count changes.
TEST_F(GlFixture, TubesKeepTheirIndicesWhileTheyThicken) {
    scene->Find("Quad")->SetActive(false);
    SceneObject* branch = scene->CreateObject("Branch");
    TubeMesh* tube = branch->AddComponent<TubeMesh>();
    branch->AddComponent<MeshRenderer>()->SetMaterial(material);
    material->cull = CullMode::Off;
    std::vector<Vector3> points = {{-4, 0, 0}, {4, 0, 0}};
    std::vector<float> radii = {0.1f, 0.1f};
    std::vector<Color32> colours(2, Color32(255, 255, 255, 255));
    tube->SetTube(points, radii, colours);
    renderer.Render(*scene, *device);
    const int indexUploads = device->stats().indexUploads;
    const Color32 red(255, 0, 0, 255);
    auto at = [&](int dy) {
        Texture px;
        EXPECT_TRUE(device->ReadPixels(nullptr, px));
        return px.GetPixel(px.width() / 2, px.height() / 2 + dy);
    };
    EXPECT_EQ(at(0), red);
    EXPECT_NE(at(15), red);

    radii = {1.0f, 1.0f};
    tube->SetTube(points, radii, colours);
    renderer.Render(*scene, *device);
    EXPECT_EQ(at(15), red) << "the thicker tube drew";
    EXPECT_EQ(device->stats().indexUploads, indexUploads);

    points.push_back({5, 0, 0});
    radii.push_back(1.0f);
    colours.push_back(colours.back());
    tube->SetTube(points, radii, colours);
    renderer.Render(*scene, *device);
    EXPECT_EQ(device->stats().indexUploads, indexUploads + 1) << "a new point brings new triangles";
    EXPECT_EQ(at(15), red);
}

// Every way of smoothing edges draws the same picture away from the edges, and the smoothing ones
// blend the edges themselves; the choice made for this driver by default is one of them.
TEST_F(GlFixture, AntiAliasingModesDrawTheSamePictureAndSmoothEdges) {
    scene->Find("Quad")->transform()->SetRotation(Quaternion::Euler(0, 0, 17));
    auto edgeColours = [&](AntiAliasing mode, Texture& px) {
        scene->Service<RenderWorld>().settings.antiAliasing = mode;
        renderer.Render(*scene, *device);
        EXPECT_TRUE(device->ReadPixels(nullptr, px));
        int blended = 0;
        for (int y = 0; y < px.height(); ++y)
            for (int x = 0; x < px.width(); ++x) {
                const Color32 c = px.GetPixel(x, y);
                if (c.r > 24 && c.r < 231 && c.b > 24 && c.b < 231) ++blended;
            }
        return blended;
    };
    Texture off, filtered, sampled;
    const int hard = edgeColours(AntiAliasing::Off, off);
    const int soft = edgeColours(AntiAliasing::EdgeFilter, filtered);
    const int multi = edgeColours(AntiAliasing::Multisample, sampled);
    EXPECT_EQ(hard, 0) << "without smoothing the edge is red or blue";
    EXPECT_GT(soft, 40) << "the filter blends along the quad's four edges";
    EXPECT_GT(multi, 40);
    for (const Texture* px : {&filtered, &sampled}) {
        EXPECT_EQ(px->GetPixel(80, 60), off.GetPixel(80, 60)) << "inside the quad";
        EXPECT_EQ(px->GetPixel(2, 2), off.GetPixel(2, 2)) << "the background";
    }
    scene->Service<RenderWorld>().settings.antiAliasing = AntiAliasing::Automatic;
    renderer.Render(*scene, *device);
    EXPECT_EQ(device->antiAliasing(), device->softwareRenderer() ? AntiAliasing::Off : AntiAliasing::Multisample);
}
