// GLSL sources of the renderer's shaders, written once for GL 3.3 core and GLES 3.0: the
// version line (and the ES precision line) is put in front when a program is built.
#pragma once

#include <string>

namespace engine::GlShaders {

struct Source {
    const char* vertex;
    const char* fragment;
};

// The sources for a shader name; unknown names get the lit shader.
Source ForName(const std::string& shaderName);
// Sources of the 2D interface batch.
Source UI();
// The version line for desktop GL or GLES.
std::string Header(bool gles, bool fragment);

} // namespace engine::GlShaders
