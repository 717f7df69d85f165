// The key light's depth map: a depth texture the casters draw into from the light, then sampled
// with comparison (each tap filtered over four texels) by the materials that receive shadows.
// Smaller and with fewer taps on a software rasteriser, where every texel and tap costs CPU time.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {
struct ShadowPass;
class Mesh;
}

namespace engine {

class GlShadowMap {
public:
    // Needs a current context. software: the driver rasterises on the CPU.
    explicit GlShadowMap(bool software);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Whether the map already holds this pass's shadow: the same light box and the same casters,
    // meshes and places as when it was last drawn (a grown tree standing still is drawn once).
    bool Holds(const ShadowPass& shadow) const;
    // What the map now holds, after its casters were drawn.
    void Remember(const ShadowPass& shadow);
    // Binds the map's framebuffer, cleared, with its viewport and the caster state; false when the
    // map could not be made (the pass then draws without shadows).
    bool BeginCasters();
    // Back to the pass's own state after the casters; the map is ready to sample.
    void EndCasters();
    // Binds the map for sampling on the given texture unit.
    void Bind(GLenum unit) const;

    int size() const { return size_; }
    int taps() const { return taps_; }
    bool ready() const { return ready_; }
    // The map's texture coordinates and depth ([0, 1]) from the light's clip space.
    static Matrix4x4 TextureMatrix(const Matrix4x4& lightClip);
    void Forget();

private:
    struct Caster {
        const Mesh* mesh;
        uint64_t version;
        Matrix4x4 model;
    };
    bool Ensure();
    void Release();

    std::vector<Caster> held_;
    Matrix4x4 heldClip_;

    int size_, taps_;
    GLuint fbo_ = 0, depth_ = 0;
    bool failed_ = false, ready_ = false;
};

} // namespace engine
