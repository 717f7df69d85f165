// Turns a scene into draw passes for a RenderDevice: every enabled camera (lowest depth
// first) gets its visible renderers, culled by layer and view, sorted by queue; pixel-space
// renderers and the UI follow in an overlay over the window.
#pragma once

#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/ShadowFit.h"

namespace engine {

class Scene;
class Camera;
class RenderWorld;

struct SceneRenderStats {
    int cameras = 0;
    int visible = 0; // draw commands after culling, all passes
    int culled = 0;  // renderers skipped by the view test
};

class SceneRenderer {
public:
    // One whole frame: BeginFrame, the passes, EndFrame. windowWidth/Height are the drawable
    // size; the scene's screen() should already hold it.
    void Render(Scene& scene, RenderDevice& device);
    // A single camera into its target (or the window) without starting a frame; used for
    // off-screen captures.
    void RenderCamera(Scene& scene, Camera& camera, RenderDevice& device, bool clear = true);

    const SceneRenderStats& stats() const { return stats_; }

private:
    void CollectCamera(Scene& scene, const Camera& camera, const RenderPass& pass);
    void CollectParticles(RenderWorld& world, const Camera& camera, const RenderPass& pass);
    void CollectOverlay(Scene& scene);
    void DrawUI(Scene& scene, RenderDevice& device);
    PassLighting Lighting(Scene& scene) const;

    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> overlay_;
    ShadowFit shadow_;
    SceneRenderStats stats_;
};

} // namespace engine
