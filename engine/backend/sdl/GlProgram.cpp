/*
 * Turns a vertex and a fragment source into a linked program and finds out which uniforms it has.
 * Build puts the header before both texts, asks the cache for a kept binary, and compiles and
 * links only when that yields nothing, storing the result for the next start. It then looks up the
 * built-in locations and has CollectUniforms list the material ones with their fallbacks and
 * texture units. On failure id_ is 0 and error_ holds the driver's log.
 */
#include "engine/backend/sdl/GlProgram.h"

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlShaders.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

// Defaults that make a material without the property look right: white tint, fully
// opaque, the usual cut-out threshold, a dry-leaf brown.
Vector4 FallbackFor(const std::string& uniform, const std::string& shader) {
    if (uniform == "_Color") return {1, 1, 1, 1};
    // Single numbers sit in x, the component BindMaterial passes on for float and int uniforms.
    if (uniform == "_Opacity" || uniform == "_VertexColor") return {1, 0, 0, 0};
    if (uniform == "_Cutoff") return {0.5f, 0, 0, 0};
    if (uniform == "_MainTex_ST") return {1, 1, 0, 0};
    if (uniform == "_DryColor") return {0.62f, 0.48f, 0.24f, 1};
    // Here and for _AlphaTest the fallback depends on the shader: a material on
    // Shaders::Transparent that never sets _Blend still reads 1, on another shader 0.
    if (uniform == "_Blend") return {shader == Shaders::Transparent ? 1.0f : 0.0f, 0, 0, 0};
    if (uniform == "_AlphaTest") return {shader == Shaders::Cutout || shader == Shaders::LeafCards ? 1.0f : 0.0f, 0, 0, 0};
    if (uniform == "_Colour1") return {0.36f, 0.58f, 0.27f, 1};
    if (uniform == "_Colour2") return {0.55f, 0.74f, 0.36f, 1};
    if (uniform == "_TextureStrength") return {0.025f, 0, 0, 0};
    if (uniform == "_BelowHeight") return {0.3f, 0, 0, 0};
    if (uniform == "_CircleSoftness") return {100.0f, 0, 0, 0}; // no wet patch
    return {};
}

} // namespace

// Returns 0 on failure; otherwise the caller must delete the shader. Logs are appended to error_,
// so when both stages fail both logs are kept.
GLuint GlProgram::Compile(GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    // The driver cuts the log to fit and ends it with a zero, so at most 2047 characters survive.
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    error_ += std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    glDeleteShader(s);
    return 0;
}

// Both stages are compiled before either is checked, so one attempt reports the errors of both.
bool GlProgram::CompileAndLink(const std::string& vertex, const std::string& fragment, bool retrievable) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    // The hint takes effect at the next link, so it must be set before glLinkProgram for the cache
    // to get a binary.
    if (retrievable) glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof(log), nullptr, log);
    error_ = std::string("link: ") + log;
    // Runs after the log is read, since the log belongs to the program. It also sets id_ back to
    // 0, which callers take as no program.
    Destroy();
    return false;
}

// Overwrites id_ without deleting what it named, so call it on an object that holds no program.
bool GlProgram::Build(const std::string& vertex, const std::string& fragment, bool gles, const std::string& shaderName,
                      uint32_t features, const GlProgramCache* cache) {
    error_.clear();
    // The feature bits become part of the source text here, so each combination also gets its own
    // key in the cache.
    const std::string vs = GlShaders::Header(gles, false, features) + vertex;
    const std::string fs = GlShaders::Header(gles, true, features) + fragment;
    const bool cached = cache && cache->enabled();
    id_ = cached ? cache->Load(vs, fs) : 0;
    if (!id_) {
        if (!CompileAndLink(vs, fs, cached)) return false;
        if (cached) cache->Store(id_, vs, fs);
    }
    // Locations belong to one link result, so they are looked up after loading as well as after
    // compiling. A uniform the program doesn't use gives -1.
    uModel = Location("uModel");
    uView = Location("uView");
    uProj = Location("uProj");
    uNormalMatrix = Location("uNormalMatrix");
    uCameraPos = Location("uCameraPos");
    uToLight = Location("uToLight");
    uLightColor = Location("uLightColor");
    uAmbientSky = Location("uAmbientSky");
    uAmbientGround = Location("uAmbientGround");
    uRimColor = Location("uRimColor");
    uRimParams = Location("uRimParams");
    uTime = Location("uTime");
    uViewport = Location("uViewport");
    uTex = Location("uTex");
    uSaturation = Location("uSaturation");
    uShadowMatrix = Location("uShadowMatrix");
    uShadowParams = Location("uShadowParams");
    uShadowBias = Location("uShadowBias");
    uShadowMap = Location("uShadowMap");
    uWind = Location("uWind");
    CollectUniforms(shaderName);
    return true;
}

void GlProgram::CollectUniforms(const std::string& shaderName) {
    uniforms_.clear();
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // glUniform1i writes to the program in use, so this one has to be current while the sampler
    // units are set.
    glUseProgram(id_);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        // Active uniforms without the underscore are not the material's to fill and are passed
        // over.
        if (name[0] != '_') continue;
        MaterialUniform u{name, glGetUniformLocation(id_, name), type, FallbackFor(name, shaderName), -1};
        if (type == GL_SAMPLER_2D) {
            // Samplers get units in the order they are met: the first 0, the second 1. The value
            // stays in the program, so it is written once and BindMaterial only has to bind
            // textures to the same units.
            u.textureUnit = unit++;
            glUniform1i(u.location, u.textureUnit);
        }
        uniforms_.push_back(std::move(u));
    }
    glUseProgram(0);
}

void GlProgram::Destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

} // namespace engine
