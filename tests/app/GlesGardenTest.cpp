// The garden drawn through GLES 3.0, as phones draw it, against the same frames through GL 3.3
// core: no shader may fail, and the two pictures must match but for rounding at the edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GardenTestScene.h"
#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

namespace {

// Draws one garden twice by the same steps, first asking for the core profile and then for GLES,
// and compares the two images pixel by pixel. Each run hands back a Picture, so the image, the
// profile and the shader error outlive the window they came from. An image left at width 0 marks a
// run whose window did not open, and the comparison is then skipped.
constexpr int kWidth = 640, kHeight = 360;

struct Picture {
    std::unique_ptr<engine::Texture> image = std::make_unique<engine::Texture>();
    // What the opened window reports, not what was asked for.
    bool es = false;
    std::string shaderError;
};

// A new tree's first day played back, then a few frames of play, drawn in the asked profile.
Picture DrawGarden(bool gles) {
    Picture out;
    engine::WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.vsync = false;
    ws.preferGles = gles;
    engine::SdlWindow window;
    if (!window.Open(ws)) return out;
    out.es = window.gles();
    auto device = std::make_unique<engine::GlRenderDevice>(window.gles());
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenOptions options;
    options.species = "Oak";
    VerdaneApp::GardenScene garden = garden_test::OpenGarden(scene, resources, input, options);
    window.FillScreen(scene->screen());
    engine::SceneRenderer renderer;
    garden_test::StepFrames(*scene, input, 3, &renderer, device.get());
    garden.hud.hud.fastGrowthButton->Press();
    garden_test::StepFrames(*scene, input, 100, &renderer, device.get());
    device->ReadPixels(nullptr, *out.image);
    out.shaderError = device->shaderError();
    // The scene goes while the renderer, device and window that drew it still exist; at scope exit
    // the renderer would go first.
    scene.reset();
    return out;
}

TEST(GlesGarden, DrawsTheSamePictureAsTheCoreProfile) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::PlatformLog::Get().SetStderrEnabled(false);
    const Picture core = DrawGarden(false);
    const Picture es = DrawGarden(true);
    if (core.image->width() == 0 || !es.es) GTEST_SKIP() << "the driver offers no core and GLES pair";
    EXPECT_EQ(core.shaderError, "");
    EXPECT_EQ(es.shaderError, "");
    ASSERT_EQ(es.image->width(), core.image->width());
    ASSERT_EQ(es.image->height(), core.image->height());

    long long sum = 0;
    int far = 0;
    const int w = core.image->width(), h = core.image->height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color32 a = core.image->GetPixel(x, y), b = es.image->GetPixel(x, y);
            const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            sum += d;
            // The sum runs from 0 to 765: a grey of 100 against one of 116 gives 48 and still
            // passes, 49 counts.
            if (d > 48) ++far;
        }
    const double pixels = static_cast<double>(w) * h;
    EXPECT_LT(static_cast<double>(sum) / pixels, 1.5) << "mean difference over the three channels";
    // For a 640 by 360 image, 230400 pixels, at most 460 may differ this much.
    EXPECT_LT(far / pixels, 0.002) << "pixels that differ visibly";
}

} // namespace
