/*
 * Draws the depth of the shadow casters into a square texture and tells whether the map already
 * drawn still fits a later pass. A redraw runs BeginCasters, the caster draws, then EndCasters;
 * Bind and TextureMatrix serve the shaders that sample the result. Remember records the casters
 * and light matrix that Holds compares against, and the GL objects are created by the first
 * BeginCasters.
 */
#include "engine/backend/sdl/GlShadowMap.h"

#include <cstring>

#include "engine/platform/PlatformLog.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// A software rasteriser pays for every texel cleared and drawn and every tap of every pixel that
// catches a shadow: a quarter of the texels and one (bilinear, four-texel) tap there still read as
// a soft shadow at the garden's zoom.
GlShadowMap::GlShadowMap(bool software) : size_(software ? 1024 : 2048), taps_(software ? 1 : 12) {}

namespace {
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }
} // namespace

// Casters are compared by position, so the same ones in another order count as a change, and a
// null mesh never matches. The mesh version catches edits made in place behind an unchanged
// pointer.
bool GlShadowMap::Holds(const ShadowPass& shadow) const {
    if (!ready_ || held_.size() != shadow.casters.size() || !SameMatrix(heldClip_, shadow.lightClip)) return false;
    for (size_t i = 0; i < held_.size(); ++i) {
        const DrawCommand& c = shadow.casters[i];
        if (held_[i].mesh != c.mesh || !c.mesh || held_[i].version != c.mesh->version() || !SameMatrix(held_[i].model, c.model))
            return false;
    }
    return true;
}

void GlShadowMap::Remember(const ShadowPass& shadow) {
    heldClip_ = shadow.lightClip;
    held_.clear();
    for (const DrawCommand& c : shadow.casters) held_.push_back({c.mesh, c.mesh ? c.mesh->version() : 0, c.model});
}

GlShadowMap::~GlShadowMap() { Release(); }

void GlShadowMap::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    ready_ = false;
    held_.clear();
}

// Drops the names without deleting them, unlike Release, which calls GL and so needs the context
// that owns them.
void GlShadowMap::Forget() {
    fbo_ = depth_ = 0;
    ready_ = false;
    held_.clear();
}

bool GlShadowMap::Ensure() {
    if (fbo_) return true;
    if (failed_) return false;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the test result, 1 where the reference depth is
    // at most the stored one, and linear filtering can blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        PlatformLog::Get().Warning("Shadow map framebuffer is incomplete; drawing without shadows");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        // Remembered so that later calls give up at once instead of rebuilding and warning every
        // time.
        failed_ = true;
        return false;
    }
    return true;
}

bool GlShadowMap::BeginCasters() {
    // Cleared before anything can fail, so Holds rejects the map until EndCasters has run.
    ready_ = false;
    if (!Ensure()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so writes must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    // Both faces cast (thin leaf shells are open); the offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    return true;
}

void GlShadowMap::EndCasters() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    ready_ = true;
}

void GlShadowMap::Bind(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // Unit 0 is made active again so that later texture binds do not replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

// Maps clip space -1..1 to texture space 0..1 on x, y and z: -1 gives 0, 0 gives 0.5, 1 gives 1.
// The bias stands on the left so that it applies after lightClip.
Matrix4x4 GlShadowMap::TextureMatrix(const Matrix4x4& lightClip) {
    Matrix4x4 bias = Matrix4x4::identity();
    for (int r = 0; r < 3; ++r) {
        bias(r, r) = 0.5f;
        bias(r, 3) = 0.5f;
    }
    return bias * lightClip;
}

} // namespace engine
