// Draws the interface's 2D batch (window pixels, bottom-left origin) with its own textures.
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"

namespace engine {

class RenderTarget;
class UIDrawList;
struct UITexture;

class GlUiRenderer {
public:
    // The colour texture a camera rendered a target into (previews shown by the interface).
    using TargetTexture = std::function<GLuint(const RenderTarget&)>;

    // Into the window, or into the given framebuffer.
    void Draw(const UIDrawList& list, const std::vector<const UITexture*>& textures, int width, int height,
              bool gles, GLuint white, GLuint framebuffer = 0, const TargetTexture& targets = {});
    void Destroy();
    void Forget();
    int uploads() const { return uploads_; }

private:
    struct Tex {
        GLuint id = 0;
        uint32_t version = 0;
    };
    GLuint TextureFor(const UITexture& t);

    GlProgram program_;
    bool built_ = false;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::map<int, Tex> textures_;
    int uploads_ = 0;
};

} // namespace engine
