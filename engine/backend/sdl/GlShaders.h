// GLSL sources of the renderer's shaders, written once for GL 3.3 core and GLES 3.0: the
// version line (and the ES precision line) is put in front when a program is built. Each
// shader's text lives in a file of its own under shaders/.
#pragma once

#include <string>
#include <vector>

namespace engine::GlShaders {

struct Source {
    std::string vertex;
    std::string fragment;
};

// The sources for a shader name; unknown names get the lit shader.
Source ForName(const std::string& shaderName);
// Every shader name the renderer knows (each gets its own sources or shares another's).
const std::vector<std::string>& Names();
// Sources of the 2D interface batch.
Source UI();
// The version line for desktop GL or GLES, and the colour grading every fragment stage has.
std::string Header(bool gles, bool fragment);

} // namespace engine::GlShaders
