// Every shader is written once for GL 3.3 core and GLSL ES 3.00: each must build in both, with
// and without its optional parts.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlShaders.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

class ShaderProfiles : public ::testing::TestWithParam<bool> {};

TEST_P(ShaderProfiles, EveryShaderBuilds) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const bool gles = GetParam();
    WindowSettings ws;
    ws.width = 32;
    ws.height = 32;
    ws.vsync = false;
    ws.preferGles = gles;
    SdlWindow window;
    if (!window.Open(ws)) GTEST_SKIP() << "no GL context: " << window.error();
    if (window.gles() != gles) GTEST_SKIP() << "the driver offers no " << (gles ? "GLES 3.0" : "core 3.3") << " context";
    std::vector<std::pair<std::string, GlShaders::Source>> all;
    for (const std::string& name : GlShaders::Names()) all.emplace_back(name, GlShaders::ForName(name));
    all.emplace_back("interface batch", GlShaders::UI());
    all.emplace_back("present", GlShaders::Present());
    // Each optional part stands alone, so none and all of them together cover every line.
    for (const uint32_t features : {0u, GlShaders::kAllFeatures})
        for (const auto& [name, source] : all) {
            GlProgram program;
            EXPECT_TRUE(program.Build(source.vertex, source.fragment, gles, name, features))
                << name << " (features " << features << "): " << program.error();
            program.Destroy();
        }
}

INSTANTIATE_TEST_SUITE_P(CoreAndEs, ShaderProfiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Core33"; });

} // namespace

namespace {

// A program compiled once is linked from the driver's binary by a later cache on the same folder,
// and works as the compiled one does.
TEST(GlProgramCache, ASecondStartLinksFromTheKeptBinary) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlWindow window;
    WindowSettings ws;
    ws.width = 32;
    ws.height = 32;
    ws.vsync = false;
    if (!window.Open(ws)) GTEST_SKIP() << "no GL context: " << window.error();
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("verdane_programs_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    const GlShaders::Source soil = GlShaders::ForName(Shaders::Soil);
    {
        GlProgramCache first(folder);
        if (!first.enabled()) GTEST_SKIP() << "the driver keeps no program binaries";
        GlProgram compiled;
        ASSERT_TRUE(compiled.Build(soil.vertex, soil.fragment, window.gles(), Shaders::Soil, 0, &first));
        EXPECT_EQ(first.loads(), 0);
        compiled.Destroy();
    }
    GlProgramCache second(folder);
    GlProgram linked;
    ASSERT_TRUE(linked.Build(soil.vertex, soil.fragment, window.gles(), Shaders::Soil, 0, &second));
    EXPECT_EQ(second.loads(), 1);
    EXPECT_GE(linked.uModel, 0);
    EXPECT_FALSE(linked.materialUniforms().empty());
    GlProgram other; // other sources are compiled, not mistaken for the kept one
    ASSERT_TRUE(other.Build(soil.vertex, soil.fragment, window.gles(), Shaders::Soil, GlShaders::kHighlight, &second));
    EXPECT_EQ(second.loads(), 1);
    linked.Destroy();
    other.Destroy();
    std::filesystem::remove_all(folder);
}

} // namespace
