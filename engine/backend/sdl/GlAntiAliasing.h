// Smooths the edges of what the cameras draw into the window. With multisampling the scene draws
// into a 4x multisampled framebuffer, resolved into a plain one; with the edge filter straight into
// the plain one; either way a last full-screen pass copies it into the window (filtering it for the
// edge filter), before the interface, which stays sharp. Off: the scene draws into the window.
#pragma once

#include <epoxy/gl.h>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class GlAntiAliasing {
public:
    // Needs a current context. software: the driver rasterises on the CPU.
    GlAntiAliasing(bool gles, bool software);
    ~GlAntiAliasing();
    GlAntiAliasing(const GlAntiAliasing&) = delete;
    GlAntiAliasing& operator=(const GlAntiAliasing&) = delete;

    // The mode a request gets here: Automatic chooses by the renderer, and multisampling falls back
    // to the edge filter where the driver has no multisampled framebuffers.
    AntiAliasing Choose(AntiAliasing requested) const;
    // The framebuffer the window's scene passes draw into this frame at this size (0: the window).
    GLuint SceneFramebuffer(AntiAliasing mode, int width, int height);
    // Once a frame, after the last scene pass and before the interface: the scene into the window.
    void Present();
    // The names died with their context.
    void Forget();
    bool software() const { return software_; }

private:
    bool Ensure(AntiAliasing mode, int width, int height);
    void Release();

    bool gles_, software_;
    int maxSamples_ = 0;
    AntiAliasing mode_ = AntiAliasing::Off;
    int width_ = 0, height_ = 0;
    GLuint plainFbo_ = 0, plainColour_ = 0, plainDepth_ = 0;
    GLuint msaaFbo_ = 0, msaaColour_ = 0, msaaDepth_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    GlProgram present_;
    GLint uScene_ = -1, uTexel_ = -1, uSmooth_ = -1;
    bool drawn_ = false; // scene passes went into our framebuffers since the last present
    bool failed_ = false;
};

} // namespace engine
