// What components may ask of the renderer outside the frame's own drawing: draw one camera into its
// target now, read a target's pixels (at once, or without waiting for the GPU), and capture the
// frame as the player sees it. The application installs its render device per scene; without one
// every request fails, so headless scenes run the same code.
#pragma once

#include <cstdint>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

class Scene;
class Camera;
class Texture;

class RenderCapture {
public:
    explicit RenderCapture(Scene& scene) : scene_(scene) {}

    /// The device stays owned by the application and must outlive the scene or be unset first.
    void SetDevice(RenderDevice* device) { device_ = device; }
    RenderDevice* device() const { return device_; }

    /// Draws the camera into its target (or the window) with its own settings, whether it is
    /// enabled or not.
    bool RenderCamera(Camera& camera);
    bool ReadPixels(const RenderTarget* target, Texture& out);
    /// A ticket for pixels that arrive later (0: none); see RenderDevice::BeginReadPixels.
    uint64_t BeginReadPixels(const RenderTarget* target);
    ReadbackStatus CollectPixels(uint64_t ticket, Texture& out, bool wait = false);
    /// Frees the GPU side of a target about to be destroyed.
    void ReleaseTarget(const RenderTarget* target);

    /// The frame as shown, interface included, rows bottom to top. Scale 1 reads the window's frame
    /// just drawn, so call it after the frame was rendered and before it is shown (at the end of the
    /// frame); a larger scale draws the whole frame again that many times larger.
    bool CaptureScreen(int scale, Texture& out);

private:
    Scene& scene_;
    RenderDevice* device_ = nullptr;
    SceneRenderer renderer_;
};

} // namespace engine
