/*
 * Puts together the GLSL text of a program from the embedded shader files: a shader name picks a
 * vertex and fragment pair, while a separate header carries the version line, the feature defines
 * and the grading code. That header must come first in each stage, because GLSL accepts #version
 * only at the top and a define has to precede the code that tests it.
 */
#include "engine/backend/sdl/GlShaders.h"

#include "engine/backend/sdl/GlShaderFiles.h"
#include "engine/render/Material.h"

namespace engine::GlShaders {

namespace {

std::string File(const char* name) {
    // A null text becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    const char* text = GlShaderFiles::Text(name);
    return text ? text : std::string();
}

// A mesh shader: the shared vertex stage and a fragment stage, lit ones behind the lighting.
Source Mesh(const char* fragment, bool lit) {
    // The shared pieces go before the shader's own file because GLSL needs a function declared
    // before it is called.
    return {File("mesh.vert"), (lit ? File("lighting.glsl") + File("cutout_edge.glsl") : std::string()) + File(fragment)};
}

} // namespace

Source ForName(const std::string& name) {
    if (name == Shaders::Soil) return Mesh("soil.frag", true);
    if (name == Shaders::Leaf || name == Shaders::LeafCards) return Mesh("leaf.frag", true);
    if (name == Shaders::Water) return Mesh("water.frag", true);
    if (name == Shaders::Background) return {File("background.vert"), File("background.frag")};
    if (name == Shaders::Unlit || name == Shaders::Line || name == Shaders::UI) return Mesh("unlit.frag", false);
    if (name == Shaders::ContactShadow) return Mesh("contact_shadow.frag", false);
    if (name == Shaders::ShadowCaster) return {File("mesh.vert"), File("shadow_caster.frag")};
    return Mesh("lit.frag", true);
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {
        Shaders::Lit,  Shaders::Cutout,     Shaders::Leaf,       Shaders::LeafCards,     Shaders::Transparent,
        Shaders::Soil, Shaders::Water,      Shaders::Background, Shaders::Line,          Shaders::ContactShadow,
        Shaders::Unlit, Shaders::UI, Shaders::ShadowCaster};
    return names;
}

Source Present() { return {File("present.vert"), File("present.frag")}; }

Source UI() { return {File("ui.vert"), File("ui.frag")}; }

std::string Header(bool gles, bool fragment, uint32_t features) {
    std::string out = gles ? (fragment ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 300 es\n")
                           : "#version 330 core\n";
    static const std::pair<uint32_t, const char*> kDefines[] = {
        {kAlphaTest, "ALPHA_TEST"}, {kTexture, "TEXTURE"}, {kGloss, "GLOSS"}, {kHighlight, "HIGHLIGHT"},
        {kDry, "DRY"}, {kEmission, "EMISSION"}, {kHeightTint, "HEIGHT_TINT"}, {kCoverage, "COVERAGE"},
        {kShadow, "SHADOW"}, {kWind, "WIND"}};
    // Features 514 (kTexture 2 + kWind 512) add TEXTURE and then WIND, in table order; 0 adds
    // nothing.
    for (const auto& [bit, name] : kDefines)
        if (features & bit) out += std::string("#define ") + name + "\n";
    return fragment ? out + File("grading.glsl") : out;
}

} // namespace engine::GlShaders
