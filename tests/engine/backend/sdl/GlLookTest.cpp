// The garden's finishing look on the GL device (Mesa through EGL): the key light's shadow map, cut-out
// edges without stair steps or dark fringes, and wind that moves only what it should.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

int Luma(Color32 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// A frame read back from the window.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    int width() const { return w; }
    int height() const { return h; }
    Color32 GetPixel(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

class GlLook : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override {
        WindowSettings ws;
        ws.width = 128;
        ws.height = 128;
        ws.vsync = false;
        window = std::make_unique<SdlWindow>();
        if (!window->Open(ws)) GTEST_SKIP() << "no GL context: " << window->error();
        window->FillScreen(scene->screen());
        device = std::make_unique<GlRenderDevice>(window->gles());
        device->SetAntiAliasing(AntiAliasing::Off);
        scene->Service<RenderWorld>().settings.antiAliasing = AntiAliasing::Off;
        SceneObject* cam = scene->CreateObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        // Straight down onto the ground, which spans the view.
        cam->transform()->SetPosition({0, 20, 0});
        cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
        SceneObject* light = scene->CreateObject("Light");
        light->transform()->SetRotation(Quaternion::Euler(90, 0, 0)); // shining straight down
        light->AddComponent<Light>();
    }
    void TearDown() override {
        scene.reset();
        device.reset();
        window.reset();
    }
    MeshRenderer* Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vector3 at,
                      Vector3 euler = {}) {
        SceneObject* o = scene->CreateObject(name);
        o->transform()->SetPosition(at);
        o->transform()->SetRotation(Quaternion::Euler(euler));
        o->AddComponent<MeshFilter>(std::move(mesh));
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMaterial(std::move(m));
        return r;
    }
    // A lit ground that catches shadows, lying flat and facing up.
    MeshRenderer* Ground() {
        auto m = std::make_shared<Material>(Shaders::Lit);
        m->SetColor("_Color", {0.8f, 0.8f, 0.8f, 1});
        m->SetFloat("_ReceiveShadows", 1.0f);
        m->cull = CullMode::Off;
        MeshRenderer* r = Add("Ground", MeshBuilder::Quad(40, 40), m, {0, 0, 0}, {90, 0, 0});
        r->castShadows = false;
        return r;
    }
    Picture Draw() {
        renderer.Render(*scene, *device);
        EXPECT_TRUE(device->shaderError().empty()) << device->shaderError();
        Texture t;
        EXPECT_TRUE(device->ReadPixels(nullptr, t));
        return {t.width(), t.height(), t.pixels()};
    }

    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderDevice> device;
    SceneRenderer renderer;
    Camera* camera = nullptr;
};

} // namespace

// A box over the ground darkens the ground under it and nowhere else; off, the ground is even.
TEST_F(GlLook, ACasterShadowsTheGroundUnderItOnly) {
    Ground();
    auto ball = std::make_shared<Material>(Shaders::Unlit);
    ball->SetColor("_Color", Color::white());
    // The light slants, so the ball's shadow falls beside it on ground the camera sees.
    Add("Caster", MeshBuilder::Sphere(2.0f, 8, 12), ball, {0, 6, 0});
    scene->FindObjectOfType<Light>()->transform()->SetRotation(Quaternion::Euler(60, 90, 0));
    const Picture lit = Draw();
    ASSERT_GT(device->stats().shadowDraws, 0);
    scene->Service<RenderWorld>().settings.shadows = false;
    const Picture plain = Draw();
    int darker = 0, changed = 0;
    for (int y = 0; y < lit.height(); y += 2)
        for (int x = 0; x < lit.width(); x += 2) {
            const int a = Luma(lit.GetPixel(x, y)), b = Luma(plain.GetPixel(x, y));
            if (b - a > 25) ++darker;
            if (std::abs(a - b) > 2) ++changed;
        }
    EXPECT_GT(darker, 20) << "a shadow falls beside the caster";
    // What changes is the shadow and its soft rim, not the open ground (acne would speckle it all).
    EXPECT_LT(changed, darker * 2 + 20);
    EXPECT_LT(changed, lit.width() * lit.height() / 4 / 4);
}

// Alpha-tested cards get a smooth edge a pixel wide: colours between card and background along it,
// and never darker than either (the dark fringe of filtered colour beyond the cut).
TEST_F(GlLook, CutOutEdgesAreSmoothWithoutDarkFringes) {
    auto picture = std::make_shared<Texture>(64, 64, Color32{255, 255, 255, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (x - 31.5f) / 28.0f, dy = (y - 31.5f) / 28.0f;
            if (dx * dx + dy * dy < 1.0f) picture->SetPixel(x, y, {255, 255, 255, 255});
        }
    picture->Apply();
    auto card = std::make_shared<Material>(Shaders::Cutout);
    card->SetTexture("_MainTex", picture);
    card->SetColor("_Color", {0.2f, 0.9f, 0.2f, 1});
    card->SetFloat("_Emission", 1.0f); // flat colour: only the edge varies
    card->cull = CullMode::Off;
    Add("Card", MeshBuilder::Quad(30, 30), card, {0, 0, 0}, {90, 0, 0});
    camera->backgroundColor = {0.9f, 0.3f, 0.9f, 1};
    const Picture px = Draw();
    int between = 0, darkFringe = 0;
    const Color32 inside = px.GetPixel(64, 64), outside = px.GetPixel(1, 1);
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) {
            const Color32 c = px.GetPixel(x, y);
            const bool isInside = std::abs(c.g - inside.g) < 4 && std::abs(c.r - inside.r) < 4;
            const bool isOutside = std::abs(c.g - outside.g) < 4 && std::abs(c.r - outside.r) < 4;
            if (!isInside && !isOutside) ++between;
            if (c.g + 3 < std::min(inside.g, outside.g)) ++darkFringe;
        }
    EXPECT_GT(between, 40) << "the round edge is blended, not stair-stepped";
    EXPECT_EQ(darkFringe, 0);
}

// The wind moves what is far out from the trunk as time passes, and without wind two moments draw
// the same picture.
TEST_F(GlLook, WindSwaysTipsOverTimeAndStopsWhenOff) {
    auto leaves = std::make_shared<Material>(Shaders::Unlit);
    leaves->SetColor("_Color", Color::white());
    leaves->SetFloat("_Wind", 1.0f);
    leaves->cull = CullMode::Off;
    // Far out from the trunk's axis, where the sway is strongest; a second one on the axis.
    Add("Tip", MeshBuilder::Quad(8, 8), leaves, {110, 0, 0}, {90, 0, 0});
    Add("Foot", MeshBuilder::Quad(8, 8), leaves, {0, 0, 0}, {90, 0, 0});
    camera->orthographic = true;
    camera->orthographicSize = 70.0f;
    camera->transform()->SetPosition({55, 50, 0});
    RenderSettings& settings = scene->Service<RenderWorld>().settings;
    auto picture = [&](float at) {
        scene->Step(at - static_cast<float>(scene->time().time));
        return Draw().px;
    };
    settings.windStrength = 4.0f;
    const auto a = picture(1.0f), b = picture(2.5f);
    EXPECT_NE(a, b) << "the tip moved";
    settings.windStrength = 0.0f;
    EXPECT_EQ(picture(4.0f), picture(5.5f)) << "still without wind";
}
