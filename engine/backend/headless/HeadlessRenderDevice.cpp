/*
 * Stands in for a graphics device by counting the work a frame would cause instead of drawing it.
 * BeginFrame resets the recorded passes, DrawPass records each pass and tracks its meshes through
 * Touch, and ReadPixels answers with a flat image in the target's last clear colour. The counters
 * in stats_ keep adding up across frames.
 */
#include "engine/backend/headless/HeadlessRenderDevice.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

void HeadlessRenderDevice::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    passes_.clear();
    ++stats_.frames;
    // Drops dead meshes so the map does not grow; Touch still checks, since a mesh can die in
    // mid-frame.
    std::erase_if(meshes_, [](const auto& kv) { return kv.second.life.expired(); });
}

void HeadlessRenderDevice::Touch(const Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    // A new mesh at a freed mesh's address must not inherit its upload.
    if (it != meshes_.end() && it->second.life.expired()) {
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it == meshes_.end()) {
        // A first sight counts as both a vertex and an index upload, and returns before the
        // version checks.
        meshes_[&mesh] = {mesh.LifeToken(), mesh.version(), mesh.topologyVersion()};
        ++stats_.meshUploads;
        ++stats_.indexUploads;
        return;
    }
    if (it->second.version != mesh.version()) {
        it->second.version = mesh.version();
        ++stats_.meshUpdates;
    }
    if (it->second.topologyVersion != mesh.topologyVersion()) {
        it->second.topologyVersion = mesh.topologyVersion();
        ++stats_.indexUploads;
    }
}

void HeadlessRenderDevice::DrawPass(const RenderPass& pass, const std::vector<DrawCommand>& commands) {
    ++stats_.passes;
    // Unlike passes_, clear colours outlive the frame, so a target not cleared again keeps its old
    // one.
    if (pass.clearColor) clears_[pass.target] = pass.background;
    for (const DrawCommand& c : commands) {
        if (!c.mesh || !c.material) continue;
        Touch(*c.mesh);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(c.mesh->triangles().size() / 3);
    }
    // The full command list is stored, including commands skipped above for lacking a mesh or
    // material.
    passes_.push_back({pass, commands});
}

void HeadlessRenderDevice::DrawUI(const UIDrawList& list, const std::vector<const UITexture*>&, int, int) {
    stats_.uiDraws += static_cast<int>(list.commands().size());
}

bool HeadlessRenderDevice::ReadPixels(const RenderTarget* target, Texture& out) {
    // A null target means the frame itself, sized by the last BeginFrame.
    int w = target ? target->width : width_;
    int h = target ? target->height : height_;
    if (w <= 0 || h <= 0) return false;
    auto it = clears_.find(target);
    out.Resize(w, h, Color32::FromColor(it == clears_.end() ? Color::black() : it->second));
    return true;
}

} // namespace engine
