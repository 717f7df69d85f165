/*
 * Turns one UI draw list into GL draw calls on a framebuffer. The program, vertex array and
 * buffers are made on the first draw with something to show, and each later draw refills the
 * buffers and walks the commands in order, picking a texture and a scissor box for each. Textures
 * are uploaded on first use, then kept by id until their version changes. Everything here needs
 * the GL context current, except that dropping the stored names in Forget leaves GL's own objects
 * alone.
 */
#include "engine/backend/sdl/GlUiRenderer.h"

#include <cstddef>

#include "engine/backend/sdl/GlShaders.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UITexture.h"

namespace engine {

// The cached name is returned without binding it, while an upload leaves it bound, so the caller
// binds the result either way. A changed version refills the same GL name rather than making a new
// one.
GLuint GlUiRenderer::TextureFor(const UITexture& t) {
    Tex& e = textures_[t.id];
    if (e.id && e.version == t.version) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // An alignment left at 8 by other code would make GL expect padded rows: 3 texels take 12
    // bytes but would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a UI texture is its top; uploading rows in order makes v = 0 the top, as the
    // draw list expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, so the filter
    // must be set for the texture to be complete.
    GLint filter = t.linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = t.version;
    ++uploads_;
    return e.id;
}

void GlUiRenderer::Draw(const UIDrawList& list, const std::vector<const UITexture*>& textures, int width,
                        int height, bool gles, GLuint white, GLuint framebuffer, const TargetTexture& targets) {
    if (list.commands().empty() || width <= 0 || height <= 0) return;
    if (!built_) {
        GlShaders::Source s = GlShaders::UI();
        // After a failed build built_ stays false, so nothing is drawn and the next call tries
        // again.
        if (!program_.Build(s.vertex, s.fragment, gles, "Verdane/UI")) return;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array records this index buffer binding, so binding the array later brings it
        // back.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, u)));
        glEnableVertexAttribArray(2);
        // Colour bytes are normalised, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                              reinterpret_cast<void*>(offsetof(UIVertex, color)));
        built_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source 0.5
    // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    Matrix4x4 proj = Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    glUniformMatrix4fv(program_.uProj, 1, GL_FALSE, proj.m);
    glUniform1i(program_.uTex, 0);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so it is bound again before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UIVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UIDrawCmd& cmd : list.commands()) {
        // Id 0 and ids not in the list draw with the white texture; if two entries share an id,
        // the last one wins.
        const UITexture* tex = nullptr;
        for (const UITexture* t : textures)
            if (t && t->id == cmd.textureId) tex = t;
        GLuint bound = white;
        if (tex && cmd.textureId != 0) bound = tex->renderTarget ? (targets ? targets(*tex->renderTarget) : white) : TextureFor(*tex);
        glBindTexture(GL_TEXTURE_2D, bound);
        if (cmd.clipped) {
            glEnable(GL_SCISSOR_TEST);
            UIRect c = cmd.clip;
            // The scissor box and the batch both start at the bottom left, so y is not flipped. GL
            // rejects negative sizes, so an inverted clip becomes an empty one.
            glScissor(static_cast<GLint>(c.xMin), static_cast<GLint>(c.yMin),
                      static_cast<GLsizei>(std::max(0.0f, c.width())), static_cast<GLsizei>(std::max(0.0f, c.height())));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The offset counts indices but GL wants bytes: offset 6 becomes byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.indexOffset) * sizeof(uint32_t)));
    }
    // A scissor left on would also cut later clears and draws. The blend, depth and culling state
    // set above stays as it is.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// GL objects are deleted while their names are still known; Forget then clears the names.
void GlUiRenderer::Destroy() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    program_.Destroy();
    Forget();
}

// Clearing built_ makes the next Draw create everything again; the upload count carries on.
void GlUiRenderer::Forget() {
    textures_.clear();
    vao_ = vbo_ = ibo_ = 0;
    program_.Forget();
    built_ = false;
}

} // namespace engine
