// GLSL sources of the renderer's shaders, written once for GL 3.3 core and GLES 3.0: the
// version line (and the ES precision line) is put in front when a program is built. Each
// shader's text lives in a file of its own under shaders/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::GlShaders {

// Optional parts of the mesh shaders, compiled in only for the materials that use them: a software
// rasteriser runs every instruction of a shader for every pixel whether a branch is taken or not,
// and a discard anywhere in a shader turns off its early depth test.
enum Feature : uint32_t {
    kAlphaTest = 1 << 0,  // cut-out edges (ALPHA_TEST)
    kTexture = 1 << 1,    // a picture in _MainTex (TEXTURE)
    kGloss = 1 << 2,      // glaze reflections (GLOSS)
    kHighlight = 1 << 3,  // the held and locked looks, _Selected and _Locked (HIGHLIGHT)
    kDry = 1 << 4,        // browning with _Dryness (DRY)
    kEmission = 1 << 5,   // self-lit parts (EMISSION)
    kHeightTint = 1 << 6, // a second colour blended in with height (HEIGHT_TINT)
    kCoverage = 1 << 7,   // cut-out edges as multisample coverage, set per pass (COVERAGE)
    kShadow = 1 << 8,     // the key light's shadow map on materials with _ReceiveShadows, per pass (SHADOW)
    kWind = 1 << 9,       // swaying in the wind, materials with _Wind while the scene has wind (WIND)
};
inline constexpr uint32_t kAllFeatures = (1u << 10) - 1;

struct Source {
    std::string vertex;
    std::string fragment;
};

// The sources for a shader name; unknown names get the lit shader.
Source ForName(const std::string& shaderName);
// Every shader name the renderer knows (each gets its own sources or shares another's).
const std::vector<std::string>& Names();
// Sources of the final copy of the scene into the window (plain or edge-filtered).
Source Present();
// Sources of the 2D interface batch.
Source UI();
// The version line for desktop GL or GLES, the features' defines, and the colour grading every
// fragment stage has.
std::string Header(bool gles, bool fragment, uint32_t features = 0);

} // namespace engine::GlShaders
