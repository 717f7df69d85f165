// The start-up loading screen: the first frame already shows it (never a black window), its
// percentage only grows and counts whole percents, the garden is made behind it, and it fades away
// over the first frames of play without taking their presses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "GardenTestScene.h"
#include "app/StartUpSequence.h"
#include "engine/backend/headless/HeadlessRenderDevice.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/PngFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "simulation/TreeManager.h"
#include "ui/LoadScene.h"

namespace {

using namespace VerdaneApp;

TEST(LoadScene, ShowsWholePercentsOnly) {
    for (auto [shown, text] : {std::pair{0.579f, "57%"}, std::pair{0.0f, "0%"}, std::pair{0.999f, "99%"}, std::pair{1.0f, "100%"},
                               std::pair{0.29f, "29%"}})
        EXPECT_EQ(Verdane::LoadScene::PercentText(shown), text) << shown;
}

TEST(StartUpSequence, TheGardenIsMadeBehindAScreenWhosePercentageOnlyGrows) {
    engine::Resources resources;
    engine::InputState input;
    auto scene = std::make_unique<engine::Scene>(&resources, &input, 77);
    scene->screen().width = 1280;
    scene->screen().height = 720;
    GardenOptions options;
    StartUpSequence startUp(*scene, std::string(VERDANE_CONTENT_DIR), engine::PlatformKind::DesktopLinux, options);
    Verdane::LoadScene* loader = scene->FindObjectOfType<Verdane::LoadScene>();
    ASSERT_NE(loader, nullptr);
    engine::SceneObject* screen = loader->gameObject();
    float last = -1.0f;
    int frames = 0;
    // The sounds come from a worker, which a sanitizer build on a busy machine makes many times
    // slower: bound the wait by a generous time, not by a frame count that races it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!startUp.Step(1.0f / 60.0f)) {
        ++frames;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the start-up never finished";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(loader->fAdjustedProgress, last);
        last = loader->fAdjustedProgress;
        EXPECT_LT(loader->fAdjustedProgress, 1.0f) << "not 100 % while the garden is not made";
    }
    // Steps share a frame while it has time, but the first frame shows only the screen and the
    // species (the longest step on the main thread) have one of their own.
    EXPECT_GE(frames, 2) << "the first frames show the screen before the garden is made";
    EXPECT_NEAR(startUp.Progress(), 0.9f, 1e-4f) << "all but the tree, which the first frame of play opens";
    ASSERT_NE(startUp.Garden().tree, nullptr);

    garden_test::StepFrames(*scene, input, 1);
    EXPECT_TRUE(loader->IsDone());
    EXPECT_EQ(loader->loadProgressText.Get()->text, "100%");
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycastsAt(screen)) << "presses go through to the garden";
    EXPECT_EQ(startUp.Garden().tree->Branches().size(), 1u) << "the slot's tree is open";
    garden_test::StepFrames(*scene, input, 20);
    EXPECT_TRUE(loader->IsGone());
    EXPECT_FALSE(screen->activeSelf());
}

// The window's very first frame, drawn through GL: the loading screen's light gradient, not black.
TEST(StartUpSequence, TheFirstFrameIsTheLoadingScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        engine::SdlWindow window;
        engine::WindowSettings ws;
        ws.width = w;
        ws.height = h;
        ws.vsync = false;
        if (!window.Open(ws)) GTEST_SKIP() << "no GL context: " << window.error();
        engine::Resources resources;
        engine::InputState input;
        auto scene = std::make_unique<engine::Scene>(&resources, &input, 77);
        window.FillScreen(scene->screen());
        engine::GlRenderDevice device(window.gles());
        engine::SceneRenderer renderer;
        {
            StartUpSequence startUp(*scene, std::string(VERDANE_CONTENT_DIR), engine::PlatformKind::DesktopLinux, GardenOptions{});
            startUp.Step(0.0f);
            // Only the screen's fade-in advances: more start-up steps could finish the garden inside
            // these frames when the sounds come quickly from the cache, and the screen would fade away.
            Verdane::LoadScene* loader = scene->FindObjectOfType<Verdane::LoadScene>();
            ASSERT_NE(loader, nullptr);
            for (int i = 0; i < 20; ++i) loader->Tick(1.0f / 60.0f);
            renderer.Render(*scene, device);
            engine::Texture image;
            ASSERT_TRUE(device.ReadPixels(nullptr, image));
            if (const char* dir = std::getenv("VERDANE_SHOT_DIR"))
                engine::PngFile::Write(std::string(dir) + "/loading_" + std::to_string(w) + "x" + std::to_string(h) + ".png", image);
            const engine::Color32 corner = image.GetPixel(2, 2);
            EXPECT_GT(corner.r + corner.g + corner.b, 3 * 200) << "a light background from the first frame";
            int dark = 0; // the title, the percentage and the sprout's stem and crown
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    dark += image.GetPixel(x, y).g < 140 ? 1 : 0;
            EXPECT_GT(dark, 500);
        }
        scene.reset();
    }
}

} // namespace
