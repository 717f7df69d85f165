// What a graphics backend must supply: drawing passes of meshes with materials into the
// window or a render target, and reading the pixels back. The GL backend and the headless
// test device implement it; everything above it stays free of GL.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

namespace engine {

class Mesh;
class Material;
class RenderTarget;
class UIDrawList;
struct UITexture;

struct DrawCommand {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    int queue = 0;
    int sortingOrder = 0;
    float distance = 0.0f; // from the camera, for sorting
};

// Lighting as the shaders see it: the direction points from the surface towards the light.
struct PassLighting {
    Vector3 toLight{0.3f, 0.8f, -0.5f};
    Color lightColor = Color::white();
    float intensity = 1.0f;
    float softness = 0.5f;
    RenderSettings settings;
};

// The key light's shadow for a pass: what casts it, drawn into a depth map from the light, and the
// matrix from world space into that map's clip space. The device sizes the map and its filter.
struct ShadowPass {
    bool enabled = false;
    Matrix4x4 lightClip;  // world -> the light's clip space (an orthographic box round the casters)
    float strength = 0.6f; // how much of the key light a shadow takes away
    float softness = 1.5f; // filter radius in texels of the map
    std::vector<DrawCommand> casters;
};

struct RenderPass {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    const RenderTarget* target = nullptr; // none: the window
    int width = 0, height = 0;
    bool clearColor = true;
    bool clearDepth = true;
    Color background;
    bool screenSpace = false; // overlay in pixels: no depth test
    float time = 0.0f;        // seconds, for gently moving surfaces
    float saturation = 1.0f;  // the camera's colour grading: 1 as authored, 0 grey
    PassLighting lighting;
    const ShadowPass* shadow = nullptr; // none or not enabled: no shadows this pass
};

enum class ReadbackStatus { Pending, Ready, Failed };

struct RenderStats {
    int frames = 0;
    int passes = 0;
    int drawCalls = 0;
    int meshUploads = 0;  // first upload of a mesh
    int meshUpdates = 0;  // in-place refresh after its version moved
    int indexUploads = 0; // index lists sent (first upload, or the topology moved)
    int textureUploads = 0;
    int uiDraws = 0;
    int shadowDraws = 0; // casters drawn into the key light's shadow map
    long long triangles = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The drawable size of the window this frame, in pixels.
    virtual void BeginFrame(int width, int height) = 0;
    // Commands arrive sorted; the device draws them in order.
    virtual void DrawPass(const RenderPass& pass, const std::vector<DrawCommand>& commands) = 0;
    // Window-pixel 2D batch after the scene (see engine/ui/UIDrawList.h for its rules).
    virtual void DrawUI(const UIDrawList& list, const std::vector<const UITexture*>& textures, int width,
                        int height) = 0;
    virtual void EndFrame() = 0;
    // Colour of the target (none: the window's current frame) as RGBA8, rows bottom to top.
    virtual bool ReadPixels(const RenderTarget* target, Texture& out) = 0;
    // Read-back that need not wait for the GPU: Begin starts copying the target's colour (none: the
    // window) where the CPU can reach it and returns its ticket (0: could not start); Collect hands
    // the pixels over once the copy is done and is Pending until then (wait: block until it is).
    // A ticket is spent once Ready or Failed. The base device reads at once.
    virtual uint64_t BeginReadPixels(const RenderTarget* target);
    virtual ReadbackStatus CollectPixels(uint64_t ticket, Texture& out, bool wait);
    // While set, what would draw into the window (passes without a target, the UI) draws into this
    // target instead: a frame rendered again at another size for a capture.
    void SetWindowTarget(const RenderTarget* target) { windowTarget_ = target; }
    const RenderTarget* windowTarget() const { return windowTarget_; }
    // How the window's scene passes are smoothed from the next frame on; a device may not offer
    // every mode (the headless one draws nothing), and tells the one in force.
    virtual void SetAntiAliasing(AntiAliasing mode) { antiAliasing_ = mode == AntiAliasing::Automatic ? AntiAliasing::Off : mode; }
    AntiAliasing antiAliasing() const { return antiAliasing_; }
    // Frees the GPU side of a render target that is going away.
    virtual void ReleaseTarget(const RenderTarget*) {}
    // Every GPU object is gone (phone apps lose their context in the background): forget
    // them so they are made again on next use.
    virtual void ContextLost() {}

    const RenderStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

protected:
    RenderStats stats_;
    uint64_t nextReadback_ = 1;
    const RenderTarget* windowTarget_ = nullptr;
    AntiAliasing antiAliasing_ = AntiAliasing::Off;

private:
    std::map<uint64_t, std::unique_ptr<Texture>> readbacks_;
};

} // namespace engine
