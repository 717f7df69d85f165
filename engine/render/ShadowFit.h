// Fits the key light's shadow to a view: the casters (renderers that cast shadows, drawn opaque)
// and an orthographic box along the light round them, cut to where a receiver (a material with
// "_ReceiveShadows") can catch their shadow, so the map's texels go where shadows fall.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class RenderWorld;
class Camera;

class ShadowFit {
public:
    // Fills pass() for this camera; disabled when shadows are off or nothing casts onto anything.
    void Collect(RenderWorld& world, const Camera& camera, const PassLighting& lighting);
    const ShadowPass& pass() const { return pass_; }

    // The light's clip space for casters inside casterBox catching on receivers inside receiverBox,
    // both in world space; false when no shadow can fall (the boxes miss each other along the light).
    static bool FitLight(Vector3 toLight, const Bounds& casterBox, const Bounds& receiverBox, Matrix4x4& out);

private:
    ShadowPass pass_;
};

} // namespace engine
