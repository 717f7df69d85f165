// A linked GL program with the locations of the renderer's built-in uniforms and the list of
// material uniforms (names starting with "_") that materials fill by name.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

class GlProgramCache;

class GlProgram {
public:
    struct MaterialUniform {
        std::string name;
        GLint location = -1;
        GLenum type = GL_FLOAT;
        Vector4 fallback; // what an absent property reads as
        int textureUnit = -1;
    };

    // Builds from version-less sources; false with the log in error() on failure.
    // features: GlShaders::Feature bits compiled in. With a cache the program is linked from its
    // kept binary when there is one, and kept after compiling when there is not.
    bool Build(const std::string& vertex, const std::string& fragment, bool gles, const std::string& shaderName,
               uint32_t features = 0, const GlProgramCache* cache = nullptr);
    void Destroy();
    // Forgets the name without deleting it (the context that owned it is gone).
    void Forget() { id_ = 0; }

    GLuint id() const { return id_; }
    GLint Location(const char* name) const { return glGetUniformLocation(id_, name); }
    const std::vector<MaterialUniform>& materialUniforms() const { return uniforms_; }
    const std::string& error() const { return error_; }

    // Built-ins, looked up once.
    GLint uModel = -1, uView = -1, uProj = -1, uNormalMatrix = -1, uCameraPos = -1, uToLight = -1,
          uLightColor = -1, uAmbientSky = -1, uAmbientGround = -1, uRimColor = -1, uRimParams = -1, uTime = -1,
          uViewport = -1, uTex = -1, uSaturation = -1, uShadowMatrix = -1, uShadowParams = -1, uShadowBias = -1,
          uShadowMap = -1, uWind = -1;

private:
    GLuint Compile(GLenum stage, const std::string& source);
    bool CompileAndLink(const std::string& vertex, const std::string& fragment, bool retrievable);
    void CollectUniforms(const std::string& shaderName);

    GLuint id_ = 0;
    std::vector<MaterialUniform> uniforms_;
    std::string error_;
};

} // namespace engine
