// The OpenGL 3.3 core / GLES 3.0 render device: meshes live in GPU buffers refreshed in place
// when their version moves, materials bind to shader uniforms by name, cameras draw into the
// window or into framebuffer targets, and pixels can be read back.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

// GL's own sync object, named as the GL headers name it, so that this header needs none of them.
struct __GLsync;

namespace engine {

class GlAntiAliasing;
class GlProgram;
class GlProgramCache;
class GlShadowMap;
class GlUiRenderer;

class GlRenderDevice : public RenderDevice {
public:
    // Needs a current GL context. gles: build the shaders as GLSL ES 3.00.
    explicit GlRenderDevice(bool gles = false);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    void BeginFrame(int width, int height) override;
    void DrawPass(const RenderPass& pass, const std::vector<DrawCommand>& commands) override;
    void DrawUI(const UIDrawList& list, const std::vector<const UITexture*>& textures, int width,
                int height) override;
    void EndFrame() override;
    bool ReadPixels(const RenderTarget* target, Texture& out) override;
    // Through a pixel buffer and a fence: the copy runs behind the frame, and Collect maps the buffer
    // only once the fence has passed.
    uint64_t BeginReadPixels(const RenderTarget* target) override;
    ReadbackStatus CollectPixels(uint64_t ticket, Texture& out, bool wait) override;
    void ReleaseTarget(const RenderTarget* target) override;
    void ContextLost() override;
    // Automatic: multisampling on graphics hardware, none on a software rasteriser.
    void SetAntiAliasing(AntiAliasing mode) override;
    // Linked programs are kept in this folder for later starts (where the driver can).
    void SetProgramCache(const std::string& folder);
    const GlProgramCache* programCache() const { return programCache_.get(); }
    // Whether the driver rasterises on the CPU (Mesa's llvmpipe and the like).
    bool softwareRenderer() const;

    // The first shader build failure, for the log; empty when all built.
    const std::string& shaderError() const { return shaderError_; }
    // Frames handed to the driver whose drawing has not been seen to finish. EndFrame waits while
    // more than kMaxFramesInFlight are pending, so a driver that queues (a software rasteriser,
    // an unpaced run) never piles up frames and their memory.
    size_t framesInFlight() const { return inFlight_.size(); }
    static constexpr size_t kMaxFramesInFlight = 2;

private:
    using GlName = unsigned int; // GLuint
    using GlSize = int;          // GLsizei
    using GlSync = __GLsync*;    // GLsync

    struct GpuMesh {
        std::weak_ptr<const char> life;
        uint64_t version = 0;
        uint64_t topologyVersion = 0; // of the indices in ibo
        GlName vao = 0, vbo = 0, ibo = 0;
        size_t vboBytes = 0, iboBytes = 0;
        GlSize indexCount = 0;
        bool hasNormals = false, hasUVs = false, hasColors = false;
    };
    struct GpuTexture {
        std::weak_ptr<const char> life;
        uint64_t version = 0;
        GlName id = 0;
    };
    struct PendingRead {
        GlName buffer = 0;
        GlSync fence = nullptr;
        int width = 0, height = 0;
        bool window = false;
    };
    struct GpuTarget {
        GlName fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    GlProgram* ProgramFor(const std::string& shader, uint32_t features);
    static uint32_t FeaturesOf(const Material& m);
    GpuMesh* Prepare(const Mesh& mesh);
    void Upload(const Mesh& mesh, GpuMesh& g);
    GlName TextureFor(const Texture* t);
    GpuTarget* TargetFor(const RenderTarget* t);
    void BindPassTarget(const RenderPass& pass);
    void SetPassUniforms(GlProgram& p, const RenderPass& pass);
    void BindMaterial(GlProgram& p, const Material& m);
    void ApplyState(const Material& m, bool screenSpace, uint32_t features);
    void Draw(const RenderPass& pass, const DrawCommand& c);
    bool DrawShadowCasters(const ShadowPass& shadow);
    void SetShadowUniforms(GlProgram& p) const;
    void DropDeadResources();
    static bool IsSoftwareRenderer();
    void FenceFrame();
    bool BindReadSource(const RenderTarget* target, int& w, int& h);
    void ReleaseRead(PendingRead& read);

    bool gles_;
    std::map<std::string, std::unique_ptr<GlProgram>> programs_;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<const Texture*, GpuTexture> textures_;
    std::map<const RenderTarget*, GpuTarget> targets_;
    std::map<uint64_t, PendingRead> reads_;
    std::vector<GlName> freeReadBuffers_;
    GlName white_ = 0;
    std::unique_ptr<GlUiRenderer> ui_;
    std::string shaderError_;
    int width_ = 0, height_ = 0;
    GlProgram* current_ = nullptr;
    const Material* boundMaterial_ = nullptr;
    uint64_t boundMaterialVersion_ = 0;
    bool canCheckReset_ = false;
    std::deque<GlSync> inFlight_;
    std::unique_ptr<GlAntiAliasing> aa_;
    std::unique_ptr<GlProgramCache> programCache_;
    bool loggedAntiAliasing_ = false;
    bool multisampledPass_ = false; // the pass draws into the multisampled scene framebuffer
    std::unique_ptr<GlShadowMap> shadowMap_;
    const ShadowPass* shadow_ = nullptr; // this pass's shadow, once its map is drawn
};

} // namespace engine
