// The shader files of engine/backend/sdl/shaders, built into the program (the build writes
// their text into a generated source, so editing a file rebuilds it).
#pragma once

namespace engine::GlShaderFiles {

// The text of a shader file by its name ("soil.frag"), or null for a name that has none.
const char* Text(const char* name);

} // namespace engine::GlShaderFiles
