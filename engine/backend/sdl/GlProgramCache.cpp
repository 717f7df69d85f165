/*
 * Keeps linked programs as files named by a hash of the driver's identity and both source texts.
 * Store writes the binary format followed by the driver's bytes, and Load reads them back in that
 * order and checks that the driver accepts them. Any failure counts as a miss: Load returns 0 and
 * the caller compiles, while Store leaves nothing usable behind and reports no error.
 */
#include "engine/backend/sdl/GlProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Passing an earlier result as hash continues it, so chained calls equal one call over the joined
// texts. The multiplication wraps at 64 bits.
uint64_t Fnv1a(const std::string& text, uint64_t hash = 1469598103934665603ull) {
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// glGetString may return null, which a std::string can't be built from.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

} // namespace

GlProgramCache::GlProgramCache(std::string folder) : folder_(std::move(folder)) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver that offers no binary formats could never take a file back, so the cache stays off.
    enabled_ = !folder_.empty() && formats > 0;
    driver_ = GlString(GL_VENDOR) + "|" + GlString(GL_RENDERER) + "|" + GlString(GL_VERSION);
}

std::string GlProgramCache::PathFor(const std::string& vertex, const std::string& fragment) const {
    char name[40];
    // The hash is padded to 16 hex digits, so 0xabc gives 0000000000000abc.bin: 20 characters and
    // the ending zero, well within the buffer.
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Fnv1a(fragment, Fnv1a(vertex, Fnv1a(driver_)))));
    return folder_ + "/" + name;
}

GLuint GlProgramCache::Load(const std::string& vertex, const std::string& fragment) const {
    if (!enabled_) return 0;
    std::ifstream in(PathFor(vertex, fragment), std::ios::binary);
    if (!in) return 0;
    GLenum format = 0;
    in.read(reinterpret_cast<char*>(&format), sizeof format);
    const std::vector<char> binary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file too short to hold more than the format ends up here as well.
    if (binary.empty()) return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = 0;
    // glProgramBinary reports a refused binary through the link status, just as a failed link
    // would.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    ++loads_;
    return program;
}

void GlProgramCache::Store(GLuint program, const std::string& vertex, const std::string& fragment) const {
    if (!enabled_ || !program) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    // The driver says how many bytes it really wrote, and only those go into the file.
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    std::error_code ec;
    // With an error code nothing is thrown. A folder that can't be made shows up below as a stream
    // that fails.
    std::filesystem::create_directories(folder_, ec);
    const std::string path = PathFor(vertex, fragment);
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the file before the rename, which some systems refuse for an open
        // file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&format), sizeof format);
        out.write(binary.data(), written);
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    // Whole or not at all: a later start must never read half a binary.
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

} // namespace engine
