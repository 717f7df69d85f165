/*
 * Gives the window's scene passes offscreen framebuffers to draw into and copies the finished
 * picture to the window. SceneFramebuffer has Ensure create or resize the buffers and then sets
 * drawn_; Present resolves the multisampled picture when there is one and draws the plain colour
 * texture over the window. Present does nothing unless drawn_ is set and clears it at once, so a
 * second call in the same frame has no effect. Release deletes the framebuffers and their
 * attachments, while Forget only zeroes the names, for a context that is already gone.
 */
#include "engine/backend/sdl/GlAntiAliasing.h"

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/GlShaders.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

namespace {

// An upper limit: Ensure takes the smaller of this and the driver's maximum, so a driver that
// stops at 2 gets 2 samples.
constexpr int kSamples = 4;

// Zero samples selects ordinary storage. The buffer stays bound, and the caller attaches it and
// owns the name. Its sample count must match the colour attachment's, or the framebuffer is
// incomplete.
GLuint DepthBuffer(int samples, int width, int height) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    return depth;
}

} // namespace

GlAntiAliasing::GlAntiAliasing(bool gles, bool software) : gles_(gles), software_(software) {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

GlAntiAliasing::~GlAntiAliasing() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    present_.Destroy();
}

// Automatic is resolved first, so its answer goes through the sample check too: on a hardware
// driver with a maximum of 1 it becomes Multisample, then EdgeFilter. Once failed_ is set every
// request gets Off.
AntiAliasing GlAntiAliasing::Choose(AntiAliasing requested) const {
    if (failed_) return AntiAliasing::Off;
    // A software rasteriser pays for every sample and every pass over the screen in CPU time: four
    // samples cost about twice its frame, the edge filter a third more at 1280x720, and neither
    // leaves a full-size tree inside 60 fps on two cores. There the frame goes unsmoothed unless
    // the player asks.
    if (requested == AntiAliasing::Automatic) requested = software_ ? AntiAliasing::Off : AntiAliasing::Multisample;
    if (requested == AntiAliasing::Multisample && maxSamples_ < 2) return AntiAliasing::EdgeFilter;
    return requested;
}

void GlAntiAliasing::Release() {
    const GLuint fbos[] = {plainFbo_, msaaFbo_};
    const GLuint buffers[] = {plainDepth_, msaaColour_, msaaDepth_};
    // GL ignores zero names in these calls, so buffers the current mode never made need no test.
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, buffers);
    if (plainColour_) glDeleteTextures(1, &plainColour_);
    plainFbo_ = plainColour_ = plainDepth_ = msaaFbo_ = msaaColour_ = msaaDepth_ = 0;
    width_ = height_ = 0;
}

// Deletes nothing, because the same numbers may already name objects of a new context. With
// present_ at zero, the next Present builds the shader and its triangle again together.
void GlAntiAliasing::Forget() {
    plainFbo_ = plainColour_ = plainDepth_ = msaaFbo_ = msaaColour_ = msaaDepth_ = 0;
    vao_ = vbo_ = 0;
    width_ = height_ = 0;
    present_.Forget();
    drawn_ = false;
}

// Returns true when framebuffers for this mode and size are ready. Any change of either rebuilds
// them all, so attachments never differ in size.
bool GlAntiAliasing::Ensure(AntiAliasing mode, int width, int height) {
    // The plainFbo_ test matters after Release or Forget, where mode_ can still match though
    // nothing exists.
    if (mode == mode_ && width == width_ && height == height_ && plainFbo_) return true;
    Release();
    mode_ = mode;
    width_ = width;
    height_ = height;
    // Both modes need this texture: the edge filter draws the scene into it, multisampling
    // resolves into it, and Present reads it.
    glGenTextures(1, &plainColour_);
    glBindTexture(GL_TEXTURE_2D, plainColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The filter reads between pixels along an edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping makes reads just past the border repeat the edge pixel instead of fetching the
    // opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &plainFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, plainFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, plainColour_, 0);
    // With multisampling the plain framebuffer only receives a colour blit, so it needs no depth.
    if (mode == AntiAliasing::EdgeFilter) {
        plainDepth_ = DepthBuffer(0, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, plainDepth_);
    }
    // The check looks at the bound framebuffer, so it has to come before msaaFbo_ is bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (mode == AntiAliasing::Multisample) {
        const int samples = std::min(kSamples, maxSamples_);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glGenRenderbuffers(1, &msaaColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColour_);
        msaaDepth_ = DepthBuffer(samples, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete) return true;
    // Drawing on without smoothing beats a black window.
    PlatformLog::Get().Error("Anti-aliasing framebuffers are incomplete; drawing without anti-aliasing");
    Release();
    failed_ = true;
    return false;
}

GLuint GlAntiAliasing::SceneFramebuffer(AntiAliasing mode, int width, int height) {
    // The size is tested before Ensure, so a window of zero size neither allocates buffers nor
    // throws away the existing ones.
    if (mode == AntiAliasing::Off || width <= 0 || height <= 0 || !Ensure(mode, width, height)) return 0;
    drawn_ = true;
    return mode == AntiAliasing::Multisample ? msaaFbo_ : plainFbo_;
}

void GlAntiAliasing::Present() {
    if (!drawn_) return;
    drawn_ = false;
    if (mode_ == AntiAliasing::Multisample) {
        // The blit averages the samples into the plain texture, since a multisampled renderbuffer
        // can't be read as a texture. Both rectangles are the same size, as a resolve requires.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plainFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (!present_.id()) {
        const GlShaders::Source s = GlShaders::Present();
        if (!present_.Build(s.vertex, s.fragment, gles_, "Verdane/Present")) {
            PlatformLog::Get().Error("Present shader failed: " + present_.error());
            failed_ = true;
            return;
        }
        uScene_ = present_.Location("uScene");
        uTexel_ = present_.Location("uTexel");
        uSmooth_ = present_.Location("uSmooth");
        // One triangle with corners (-1,-1), (3,-1) and (-1,3) covers the whole -1 to 1 square:
        // its long side runs through (1,1).
        const float corners[] = {-1.0f, -1.0f, 0.0f, 3.0f, -1.0f, 0.0f, -1.0f, 3.0f, 0.0f};
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // The last scene draw may have left these on, and they could reject, blend or cull the copy.
    // The depth mask stays off afterwards; BindPassTarget turns it on again before it clears
    // depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(present_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, plainColour_);
    glUniform1i(uScene_, 0);
    // The size of one pixel in texture coordinates: at 1280x720 about 0.00078 by 0.00139.
    glUniform2f(uTexel_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    // The filter is on only in edge filter mode with XX_COPY absent from the environment. Setting
    // that variable to any value gives a plain copy.
    glUniform1f(uSmooth_, mode_ == AntiAliasing::EdgeFilter && !std::getenv("XX_COPY") ? 1.0f : 0.0f);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace engine
