// Linked programs kept on disk as the driver's own binaries, keyed by their full sources and the
// driver, so a later start links them without compiling them (where the driver offers program
// binaries at all; compiling is most of the first frame's cost otherwise).
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine {

class GlProgramCache {
public:
    // Needs a current context. folder empty: nothing is kept.
    explicit GlProgramCache(std::string folder);

    bool enabled() const { return enabled_; }
    // A program linked from the binary kept for these sources, or 0 (none kept, or the driver
    // would not take it: it changed since, say).
    GLuint Load(const std::string& vertex, const std::string& fragment) const;
    // Keeps the linked program's binary for these sources; the program must have been linked with
    // GL_PROGRAM_BINARY_RETRIEVABLE_HINT set.
    void Store(GLuint program, const std::string& vertex, const std::string& fragment) const;
    int loads() const { return loads_; }

private:
    std::string PathFor(const std::string& vertex, const std::string& fragment) const;

    std::string folder_;
    std::string driver_; // vendor, renderer and version: a binary is only good for the same
    bool enabled_ = false;
    mutable int loads_ = 0;
};

} // namespace engine
