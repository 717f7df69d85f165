// A render device that draws nothing: it keeps the bookkeeping a GPU device keeps (which
// meshes are uploaded at which version, which passes ran) so tests and CI can check what a
// frame would draw without a window.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class HeadlessRenderDevice : public RenderDevice {
public:
    struct RecordedPass {
        RenderPass pass;
        std::vector<DrawCommand> commands;
    };

    void BeginFrame(int width, int height) override;
    void DrawPass(const RenderPass& pass, const std::vector<DrawCommand>& commands) override;
    void DrawUI(const UIDrawList& list, const std::vector<const UITexture*>& textures, int width,
                int height) override;
    void EndFrame() override {}
    // Fills the image with the last clear colour of that target: what an empty frame shows.
    bool ReadPixels(const RenderTarget* target, Texture& out) override;
    void ReleaseTarget(const RenderTarget* target) override { clears_.erase(target); }
    void ContextLost() override { meshes_.clear(); }

    // Passes of the current frame, in submission order.
    const std::vector<RecordedPass>& passes() const { return passes_; }
    // Meshes holding GPU copies right now (dead meshes are dropped at the next frame).
    size_t residentMeshes() const { return meshes_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<const char> life;
        uint64_t version = 0;
        uint64_t topologyVersion = 0;
    };
    void Touch(const Mesh& mesh);

    std::map<const Mesh*, MeshEntry> meshes_;
    std::map<const RenderTarget*, Color> clears_;
    std::vector<RecordedPass> passes_;
    int width_ = 0, height_ = 0;
};

} // namespace engine
