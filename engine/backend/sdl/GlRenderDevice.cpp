/*
 * Draws frames with OpenGL, making GPU copies of meshes and textures on first use and refreshing
 * them when their version changes. BeginFrame comes first, then DrawPass for each pass, DrawUI and
 * EndFrame. A pass may fill the shadow map before it binds its target, and its draws rebind
 * program and material only when they differ from what current_ and boundMaterial_ remember.
 * Copies are keyed by the object's address and carry a life token, so an entry whose object has
 * died is recognised. The methods that touch GL need the context current.
 */
#include "engine/backend/sdl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include <epoxy/gl.h>

#include "engine/backend/sdl/GlAntiAliasing.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlShaders.h"
#include "engine/backend/sdl/GlShadowMap.h"
#include "engine/backend/sdl/GlUiRenderer.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"

namespace engine {

namespace {

// Upload and Draw share these attribute locations, and the vertex shaders must use the same
// numbers.
constexpr GLuint kPos = 0, kNormal = 1, kUV = 2, kColor = 3;

// Inverse transpose of the upper 3x3, so normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    // The first row's cofactors serve twice: for the determinant here and for the first entry of
    // each output column.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-20f) det = 1e-20f;
    // With a scale of (2, 1, 1), A is 1 and det is 2, so out[0] is 0.5: normals shrink along the
    // axis the surface is stretched along.
    float s = 1.0f / det;
    // The inverse transpose is the cofactor matrix over the determinant; stored column-major.
    out[0] = A * s;
    out[1] = -(b * i - c * h) * s;
    out[2] = (b * f - c * e) * s;
    out[3] = B * s;
    out[4] = (a * i - c * g) * s;
    out[5] = -(a * f - c * d) * s;
    out[6] = C * s;
    out[7] = -(a * h - b * g) * s;
    out[8] = (a * e - b * d) * s;
}

// Draw uses only the sign: a negative determinant means the matrix mirrors.
float Det3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// A location of -1 means the program doesn't use that uniform, so the call is saved.
void Vec3(GLint loc, Vector3 v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void Rgb(GLint loc, Color c, float scale = 1.0f) {
    if (loc >= 0) glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale);
}

// The window has no use for its alpha; a screenshot should be opaque.
void MakeOpaque(std::vector<uint8_t>& px) {
    // Pixels are four bytes, red first, so the alpha bytes sit at 3, 7, 11 and so on.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
}

} // namespace

// Stops the build on a platform where GL's types are not these plain ones, so either spelling can
// be used for the same value.
static_assert(std::is_same_v<unsigned int, GLuint> && std::is_same_v<int, GLsizei> && std::is_same_v<__GLsync*, GLsync>);

// aa_ has to exist first: the shadow map takes the software flag from it, and SetAntiAliasing asks
// it to choose.
GlRenderDevice::GlRenderDevice(bool gles) : gles_(gles), ui_(std::make_unique<GlUiRenderer>()) {
    canCheckReset_ = !gles && (epoxy_has_gl_extension("GL_KHR_robustness") || epoxy_has_gl_extension("GL_ARB_robustness"));
    aa_ = std::make_unique<GlAntiAliasing>(gles, IsSoftwareRenderer());
    shadowMap_ = std::make_unique<GlShadowMap>(aa_->software());
    SetAntiAliasing(AntiAliasing::Automatic);
}

// Looks for known software renderer names anywhere in the driver's renderer string. A null string
// matches none and counts as hardware.
bool GlRenderDevice::IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast", "Basic Render"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

bool GlRenderDevice::softwareRenderer() const { return aa_->software(); }

// Affects only programs built from now on; those already in programs_ stay as they are.
void GlRenderDevice::SetProgramCache(const std::string& folder) {
    programCache_ = std::make_unique<GlProgramCache>(folder);
}

void GlRenderDevice::SetAntiAliasing(AntiAliasing mode) {
    const AntiAliasing chosen = aa_->Choose(mode);
    // Logs only when the mode changes, except that the first call always gets through, even if the
    // choice equals the initial value.
    if (chosen == antiAliasing_ && loggedAntiAliasing_) return;
    antiAliasing_ = chosen;
    loggedAntiAliasing_ = true;
    // Indexed by the enum's number, so the order here must follow the order of AntiAliasing's
    // values.
    static const char* const kNames[] = {"automatic", "off", "edge filter", "multisampling (4x)"};
    PlatformLog::Get().Info(std::string("Anti-aliasing: ") + kNames[static_cast<int>(chosen)] +
                            (aa_->software() ? " (software renderer)" : ""));
}

GlRenderDevice::~GlRenderDevice() {
    for (auto& [m, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [t, g] : textures_) glDeleteTextures(1, &g.id);
    for (auto& [t, g] : targets_) {
        glDeleteFramebuffers(1, &g.fbo);
        glDeleteTextures(1, &g.color);
        glDeleteRenderbuffers(1, &g.depth);
    }
    for (auto& [n, p] : programs_) p->Destroy();
    if (white_) glDeleteTextures(1, &white_);
    for (GLsync f : inFlight_) glDeleteSync(f);
    // ReleaseRead puts each buffer on the free list, so this loop must come before the list is
    // deleted.
    for (auto& [ticket, read] : reads_) ReleaseRead(read);
    if (!freeReadBuffers_.empty()) glDeleteBuffers(static_cast<GLsizei>(freeReadBuffers_.size()), freeReadBuffers_.data());
    ui_->Destroy();
}

void GlRenderDevice::ContextLost() {
    // The names died with the context; deleting them now would hit the new one.
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    for (auto& [n, p] : programs_) p->Forget();
    programs_.clear();
    white_ = 0;
    inFlight_.clear();
    // Tickets still out are no longer found, so CollectPixels answers Failed for them.
    reads_.clear();
    freeReadBuffers_.clear();
    ui_->Forget();
    aa_->Forget();
    shadowMap_->Forget();
    current_ = nullptr;
    boundMaterial_ = nullptr;
}

void GlRenderDevice::BeginFrame(int width, int height) {
    // The reset check comes before any other work, so that white_, zeroed by ContextLost, is made
    // again further down in the same call.
    if (canCheckReset_ && glGetGraphicsResetStatus() != GL_NO_ERROR) {
        PlatformLog::Get().Warning("GL context was reset; rebuilding GPU resources");
        ContextLost();
    }
    width_ = width;
    height_ = height;
    ++stats_.frames;
    current_ = nullptr;
    boundMaterial_ = nullptr;
    // Looking for dead objects walks both maps, so it happens once in 60 frames. Until then their
    // GPU memory stays in use.
    if (stats_.frames % 60 == 0) DropDeadResources();
    if (!white_) {
        // One white pixel stands in for a missing picture: multiplying by it leaves a colour
        // unchanged.
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // GL's default minifying filter expects mipmaps; without any, the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

// Frees the GPU copies of meshes and textures whose life token has expired. Targets carry no such
// check here and go through ReleaseTarget.
void GlRenderDevice::DropDeadResources() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.life.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.life.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

void GlRenderDevice::EndFrame() {
    // For a frame without interface drawing this is where the scene reaches the window; after
    // DrawUI has presented, it does nothing.
    aa_->Present();
    glBindVertexArray(0);
    glUseProgram(0);
    FenceFrame();
}

// Keeps the CPU from running too far ahead of the GPU. With a limit of 2, the third frame's fence
// makes three in the queue, so the call waits for the first of them before it returns.
void GlRenderDevice::FenceFrame() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence) inFlight_.push_back(fence);
    while (inFlight_.size() > kMaxFramesInFlight) {
        GLsync oldest = inFlight_.front();
        inFlight_.pop_front();
        // The flush bit makes sure the fence is on its way; a second is far beyond any frame, and
        // a wait that times out or fails (lost context) just lets the frame go.
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000ull);
        glDeleteSync(oldest);
    }
}

// What a material uses of its shader's optional parts (see GlShaders::Feature).
uint32_t GlRenderDevice::FeaturesOf(const Material& m) {
    const std::string& shader = m.shader();
    uint32_t f = 0;
    const bool cutOut = shader == Shaders::Cutout || shader == Shaders::LeafCards;
    // A cut-out shader counts as alpha tested unless the material sets _AlphaTest to 0.5 or less;
    // on another shader the property has to be set above 0.5.
    if (m.GetFloat("_AlphaTest", cutOut ? 1.0f : 0.0f) > 0.5f) f |= GlShaders::kAlphaTest;
    if (m.GetTexture("_MainTex")) f |= GlShaders::kTexture;
    if (m.GetFloat("_Gloss") > 0.0f) f |= GlShaders::kGloss;
    // Here the mere presence of the property counts, so setting _Selected to 0 keeps the same
    // program instead of switching to another.
    if (m.HasProperty("_Selected") || m.HasProperty("_Locked")) f |= GlShaders::kHighlight;
    if (m.HasProperty("_Dryness")) f |= GlShaders::kDry;
    if (m.GetFloat("_Emission") > 0.0f) f |= GlShaders::kEmission;
    if (m.GetFloat("_Color2Height") > 0.0f) f |= GlShaders::kHeightTint;
    return f;
}

// Finds or builds the program for one shader and one set of feature bits. Null means it failed to
// build, and the caller skips the draw.
GlProgram* GlRenderDevice::ProgramFor(const std::string& shader, uint32_t features) {
    const std::string key = shader + '#' + std::to_string(features);
    auto it = programs_.find(key);
    // A failed build stays in the map with id 0, so it isn't compiled and logged again at every
    // draw.
    if (it != programs_.end()) return it->second->id() ? it->second.get() : nullptr;
    auto p = std::make_unique<GlProgram>();
    GlShaders::Source src = GlShaders::ForName(shader);
    if (!p->Build(src.vertex, src.fragment, gles_, shader, features, programCache_.get())) {
        // Only the first failure is kept in shaderError_, while each one is logged.
        if (shaderError_.empty()) shaderError_ = shader + ": " + p->error();
        PlatformLog::Get().Error("Shader " + shader + " failed: " + p->error());
    }
    GlProgram* raw = p.get();
    programs_[key] = std::move(p);
    return raw->id() ? raw : nullptr;
}

// Writes the vertex data as one block per attribute, one after another, and the indices only when
// the topology changed. For 100 vertices with normals and colours but no texture coordinates, the
// normals start at byte 1200, the colours at 2400, and the total is 2800.
void GlRenderDevice::Upload(const Mesh& mesh, GpuMesh& g) {
    const size_t n = mesh.vertexCount();
    // An array shorter than the vertex count is treated as missing, since the GPU would read past
    // its block.
    g.hasNormals = mesh.normals().size() >= n && n > 0;
    g.hasUVs = mesh.uv().size() >= n && n > 0;
    g.hasColors = mesh.colors().size() >= n && n > 0;
    const size_t posB = n * sizeof(Vector3), nrmB = g.hasNormals ? n * sizeof(Vector3) : 0;
    const size_t uvB = g.hasUVs ? n * sizeof(Vector2) : 0, colB = g.hasColors ? n * sizeof(Color32) : 0;
    const size_t total = posB + nrmB + uvB + colB;
    const GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Grow with headroom so a branch that gains nodes does not reallocate every rebuild.
    if (total > g.vboBytes) {
        // Half again for a dynamic mesh: 2800 bytes reserve 4200, and later versions up to that
        // size reuse the storage.
        g.vboBytes = mesh.dynamic ? total + total / 2 : total;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vboBytes), nullptr, usage);
    }
    size_t off = 0;
    // Copies one block and returns where it starts, written as a pointer because
    // glVertexAttribPointer takes the buffer offset that way. An empty block leaves the offset
    // where it was.
    auto put = [&](const void* data, size_t bytes) {
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(off), static_cast<GLsizeiptr>(bytes), data);
        size_t at = off;
        off += bytes;
        return reinterpret_cast<void*>(at);
    };
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, 0, put(mesh.vertices().data(), posB));
    void* nrm = put(mesh.normals().data(), nrmB);
    void* uv = put(mesh.uv().data(), uvB);
    void* col = put(mesh.colors().data(), colB);
    auto attrib = [](GLuint loc, bool on, GLint size, GLenum type, GLboolean norm, void* at) {
        // With the array off, the shader reads the constant value that Draw sets.
        if (!on) {
            glDisableVertexAttribArray(loc);
            return;
        }
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, type, norm, 0, at);
    };
    attrib(kNormal, g.hasNormals, 3, GL_FLOAT, GL_FALSE, nrm);
    attrib(kUV, g.hasUVs, 2, GL_FLOAT, GL_FALSE, uv);
    // GL_TRUE scales the bytes, so 255 arrives in the shader as 1.0.
    attrib(kColor, g.hasColors, 4, GL_UNSIGNED_BYTE, GL_TRUE, col);

    g.version = mesh.version();
    // A branch that thickens moves its vertices every step but keeps its triangles.
    if (g.topologyVersion == mesh.topologyVersion()) return;
    const size_t idxB = mesh.triangles().size() * sizeof(uint32_t);
    // This binding is recorded in the vertex array bound above, which is why the draws bind only
    // g.vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (idxB > g.iboBytes) {
        g.iboBytes = mesh.dynamic ? idxB + idxB / 2 : idxB;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.iboBytes), nullptr, usage);
    }
    if (idxB) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(idxB), mesh.triangles().data());
    // A mesh without triangles gets 0 here, and both draw paths skip it.
    g.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    g.topologyVersion = mesh.topologyVersion();
    ++stats_.indexUploads;
}

// Returns an up-to-date GPU copy: made for an unknown address, uploaded again when the version
// differs, otherwise as it is.
GlRenderDevice::GpuMesh* GlRenderDevice::Prepare(const Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    if (it != meshes_.end() && it->second.life.expired()) {
        // A new mesh at a freed one's address: reuse the buffers, not the contents.
        it->second.life = mesh.LifeToken();
        // Resetting both numbers makes the version test below see a difference and sends the new
        // mesh's vertices and indices.
        it->second.version = 0;
        it->second.topologyVersion = 0;
    }
    if (it == meshes_.end()) {
        GpuMesh g;
        g.life = mesh.LifeToken();
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        it = meshes_.emplace(&mesh, g).first;
        Upload(mesh, it->second);
        ++stats_.meshUploads;
    } else if (it->second.version != mesh.version()) {
        Upload(mesh, it->second);
        ++stats_.meshUpdates;
    }
    return &it->second;
}

// Falls back to the white pixel for a null or empty texture. An upload leaves the texture bound on
// whichever unit is active.
GLuint GlRenderDevice::TextureFor(const Texture* t) {
    if (!t || t->width() <= 0 || t->height() <= 0) return white_;
    GpuTexture& g = textures_[t];
    // The life token is checked as well, because a new texture at a freed one's address could have
    // the same version number.
    if (g.id && g.version == t->version() && !g.life.expired()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.life = t->LifeToken();
    g.version = t->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
    bool lin = t->filter == TextureFilter::Linear;
    if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter is chosen only when the levels were generated; without them the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t->mipmaps ? (lin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (lin ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, lin ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++stats_.textureUploads;
    return g.id;
}

// Makes the target's GL objects on first use and gives them new storage when the size changes,
// which discards the old picture. The framebuffer is left bound only on that path, so callers bind
// it themselves.
GlRenderDevice::GpuTarget* GlRenderDevice::TargetFor(const RenderTarget* t) {
    GpuTarget& g = targets_[t];
    if (g.fbo && g.width == t->width && g.height == t->height) return &g;
    if (!g.fbo) {
        glGenFramebuffers(1, &g.fbo);
        glGenTextures(1, &g.color);
        glGenRenderbuffers(1, &g.depth);
    }
    g.width = t->width;
    g.height = t->height;
    glBindTexture(GL_TEXTURE_2D, g.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g.width, g.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        PlatformLog::Get().Error("Render target framebuffer is incomplete");
    return &g;
}

void GlRenderDevice::ReleaseTarget(const RenderTarget* t) {
    auto it = targets_.find(t);
    if (it == targets_.end()) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    glDeleteRenderbuffers(1, &it->second.depth);
    targets_.erase(it);
}

void GlRenderDevice::BindPassTarget(const RenderPass& pass) {
    const RenderTarget* target = pass.target ? pass.target : windowTarget();
    multisampledPass_ = false;
    if (target && target->width > 0 && target->height > 0) {
        GpuTarget* g = TargetFor(target);
        glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
        glViewport(0, 0, g->width, g->height);
    } else {
        // This may give 0, the window itself, when smoothing is off or its buffers could not be
        // made.
        glBindFramebuffer(GL_FRAMEBUFFER, aa_->SceneFramebuffer(antiAliasing_, width_, height_));
        multisampledPass_ = antiAliasing_ == AntiAliasing::Multisample && !pass.screenSpace;
        // A pass of zero size still gets a viewport of one pixel.
        glViewport(0, 0, std::max(1, pass.width), std::max(1, pass.height));
    }
    GLbitfield mask = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // The depth mask also governs glClear, and a blended draw or Present may have left it off.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
}

// Writes to the program in use, so Draw calls it right after glUseProgram. Uniforms keep their
// values per program, hence once for each program a pass switches to.
void GlRenderDevice::SetPassUniforms(GlProgram& p, const RenderPass& pass) {
    glUniformMatrix4fv(p.uView, 1, GL_FALSE, pass.view.m);
    glUniformMatrix4fv(p.uProj, 1, GL_FALSE, pass.projection.m);
    const PassLighting& l = pass.lighting;
    Vec3(p.uCameraPos, pass.cameraPosition);
    Vec3(p.uToLight, l.toLight);
    Rgb(p.uLightColor, l.lightColor, l.intensity);
    Rgb(p.uAmbientSky, l.settings.ambientSky);
    Rgb(p.uAmbientGround, l.settings.ambientGround);
    Rgb(p.uRimColor, l.settings.rimColor);
    if (p.uRimParams >= 0) glUniform3f(p.uRimParams, l.settings.rimStrength, l.settings.rimPower, l.softness);
    if (p.uTime >= 0) glUniform1f(p.uTime, pass.time);
    if (p.uSaturation >= 0) glUniform1f(p.uSaturation, pass.saturation);
    if (p.uViewport >= 0) glUniform2f(p.uViewport, static_cast<float>(pass.width), static_cast<float>(pass.height));
    if (shadow_ && p.uShadowMatrix >= 0) SetShadowUniforms(p);
    if (p.uWind >= 0) {
        const RenderSettings& s = l.settings;
        const float across = std::sqrt(s.windX * s.windX + s.windZ * s.windZ);
        // Makes the direction one unit long: wind (3, 4) has length 5 and becomes (0.6, 0.8).
        // Without wind it is (1, 0), which avoids dividing by zero.
        const float x = across > 0.0f ? s.windX / across : 1.0f, z = across > 0.0f ? s.windZ / across : 0.0f;
        glUniform4f(p.uWind, x, z, s.windStrength, s.windPace);
    }
}

// The map sits on the last unit a program may have, clear of the materials' own pictures.
constexpr GLint kShadowUnit = 7;

void GlRenderDevice::SetShadowUniforms(GlProgram& p) const {
    const Matrix4x4 toMap = GlShadowMap::TextureMatrix(shadow_->lightClip);
    glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, toMap.m);
    const float texel = 1.0f / static_cast<float>(shadowMap_->size());
    if (p.uShadowParams >= 0)
        glUniform4f(p.uShadowParams, texel, shadow_->softness, std::clamp(shadow_->strength, 0.0f, 1.0f),
                    static_cast<float>(shadowMap_->taps()));
    // About two texels of the map in world units: the light box's width over its texels.
    const float across = Vector3(shadow_->lightClip(0, 0), shadow_->lightClip(0, 1), shadow_->lightClip(0, 2)).Magnitude();
    // The first row of the light matrix has length 2 / width, since the box spans -1 to 1. So 4 *
    // texel / across is two texels in world units: a box 40 wide on a map of 2000 texels gives 4 *
    // 0.0005 / 0.05 = 0.04.
    if (p.uShadowBias >= 0) glUniform1f(p.uShadowBias, across > 0.0f ? 4.0f * texel / across : 0.0f);
    if (p.uShadowMap >= 0) glUniform1i(p.uShadowMap, kShadowUnit);
    shadowMap_->Bind(GL_TEXTURE0 + kShadowUnit);
}

// The casters' depth from the light, into the map; false when there is no map to draw into.
bool GlRenderDevice::DrawShadowCasters(const ShadowPass& shadow) {
    // When the map already holds this shadow the casters need not be drawn again.
    if (shadowMap_->Holds(shadow)) return true;
    GlProgram* p = ProgramFor(Shaders::ShadowCaster, 0);
    // The program is looked up first, so a failed shader returns before the map is opened for
    // drawing.
    if (!p || !shadowMap_->BeginCasters()) return false;
    glUseProgram(p->id());
    // lightClip takes world positions straight to the light's clip space, so the view matrix has
    // nothing left to do.
    const Matrix4x4 none = Matrix4x4::identity();
    glUniformMatrix4fv(p->uView, 1, GL_FALSE, none.m);
    glUniformMatrix4fv(p->uProj, 1, GL_FALSE, shadow.lightClip.m);
    for (const DrawCommand& c : shadow.casters) {
        if (!c.mesh) continue;
        GpuMesh* g = Prepare(*c.mesh);
        if (g->indexCount == 0) continue;
        glUniformMatrix4fv(p->uModel, 1, GL_FALSE, c.model.m);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowDraws;
    }
    glBindVertexArray(0);
    shadowMap_->EndCasters();
    // Comes after the drawing, so that Holds can answer true for the same shadow next time.
    shadowMap_->Remember(shadow);
    // The caster program was bound without telling current_, so the remembered state no longer
    // matches GL's.
    current_ = nullptr;
    boundMaterial_ = nullptr;
    return true;
}

// Fills the program's material uniforms by name, using the fallback where the material lacks a
// property. The program must be in use.
void GlRenderDevice::BindMaterial(GlProgram& p, const Material& m) {
    for (const GlProgram::MaterialUniform& u : p.materialUniforms()) {
        if (u.type == GL_SAMPLER_2D) {
            // The unit is selected before TextureFor runs, because an upload binds its texture to
            // the active unit and would otherwise displace another sampler's picture.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture(u.name).get()));
            continue;
        }
        Vector4 fb = u.fallback;
        switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, m.GetFloat(u.name, fb.x)); break;
        case GL_INT: glUniform1i(u.location, m.GetInt(u.name, static_cast<int>(fb.x))); break;
        case GL_FLOAT_VEC4: {
            Vector4 v = m.GetVector(u.name, fb);
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
            break;
        }
        case GL_FLOAT_VEC3: {
            Vector4 v = m.GetVector(u.name, fb);
            glUniform3f(u.location, v.x, v.y, v.z);
            break;
        }
        // Uniforms of other types are left untouched.
        default: break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Sets each switch on or off explicitly, so the outcome doesn't depend on which material was drawn
// before.
void GlRenderDevice::ApplyState(const Material& m, bool screenSpace, uint32_t features) {
    const int q = m.renderQueue();
    const bool blend = q >= RenderQueue::Decal;
    // Cut-out edges: as multisample coverage, or blended premultiplied (see cutout_edge.glsl).
    const bool coverage = (features & GlShaders::kCoverage) != 0;
    const bool softEdge = (features & GlShaders::kAlphaTest) != 0 && !coverage;
    if (coverage) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    else glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    if (softEdge) {
        glEnable(GL_BLEND);
        // The colour already contains its alpha, so it is added unscaled: 0.8 at alpha 0.5 arrives
        // as 0.4, and half of the background is added to it.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that it builds up in the target: 0.5 over 0.5 gives 0.75,
        // where the colour's factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (screenSpace) glDisable(GL_DEPTH_TEST);
    else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    // Blended surfaces leave depth alone so that they don't hide what is drawn behind them later;
    // the background leaves it alone so that the scene can cover it.
    glDepthMask(!screenSpace && !blend && q != RenderQueue::Background ? GL_TRUE : GL_FALSE);
    // Decals sit on the surface they darken: pull them forward instead of fighting it.
    if (q == RenderQueue::Decal) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (m.cull == CullMode::Off) glDisable(GL_CULL_FACE);
    else {
        glEnable(GL_CULL_FACE);
        // Which side counts as the front is decided by glFrontFace in Draw, separately for each
        // model.
        glCullFace(m.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Works out the program variant from material and pass, brings program, material and mesh up to
// date, then issues the draw. A failed program or an empty mesh skips it. The caller has checked
// that mesh and material are set.
void GlRenderDevice::Draw(const RenderPass& pass, const DrawCommand& c) {
    uint32_t features = FeaturesOf(*c.material);
    // Only a multisampled pass has samples to cover; elsewhere ApplyState blends the cut-out edge
    // instead.
    if ((features & GlShaders::kAlphaTest) && multisampledPass_) features |= GlShaders::kCoverage;
    if (shadow_ && c.material->GetFloat("_ReceiveShadows") > 0.5f) features |= GlShaders::kShadow;
    if (pass.lighting.settings.windStrength > 0.0f && c.material->GetFloat("_Wind") > 0.0f) features |= GlShaders::kWind;
    GlProgram* p = ProgramFor(c.material->shader(), features);
    if (!p) return;
    GpuMesh* g = Prepare(*c.mesh);
    if (g->indexCount == 0) return;
    if (p != current_) {
        glUseProgram(p->id());
        SetPassUniforms(*p, pass);
        current_ = p;
        // Material values live in the program too, so a switch means the same material has to be
        // written again.
        boundMaterial_ = nullptr;
    }
    // The version catches a material whose values changed between two draws though the pointer
    // stayed the same.
    if (boundMaterial_ != c.material || boundMaterialVersion_ != c.material->version()) {
        BindMaterial(*p, *c.material);
        ApplyState(*c.material, pass.screenSpace, features);
        boundMaterial_ = c.material;
        boundMaterialVersion_ = c.material->version();
    }
    glUniformMatrix4fv(p->uModel, 1, GL_FALSE, c.model.m);
    if (p->uNormalMatrix >= 0) {
        float nm[9];
        NormalMatrix(c.model, nm);
        glUniformMatrix3fv(p->uNormalMatrix, 1, GL_FALSE, nm);
    }
    // The world is left-handed (+z away from the camera) while GL's view space is right-handed,
    // so the view mirrors and outward faces arrive clockwise; a mirrored model flips them back.
    const bool mirrored = (Det3(pass.view) < 0.0f) != (Det3(c.model) < 0.0f);
    // An ordinary view mirrors and an ordinary model does not, so the signs differ and clockwise
    // is the front. A model scaled by -1 along one axis makes them equal, and counter-clockwise
    // is.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(g->vao);
    // Constant attribute values are context state, so set them per draw for missing arrays.
    if (!g->hasNormals) glVertexAttrib3f(kNormal, 0.0f, 1.0f, 0.0f);
    if (!g->hasUVs) glVertexAttrib2f(kUV, 0.0f, 0.0f);
    if (!g->hasColors) glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += g->indexCount / 3;
}

void GlRenderDevice::DrawPass(const RenderPass& pass, const std::vector<DrawCommand>& commands) {
    ++stats_.passes;
    shadow_ = nullptr;
    // Must come before BindPassTarget, as drawing the casters goes into another framebuffer. If it
    // fails, shadow_ stays null and the pass is drawn without shadows.
    if (pass.shadow && pass.shadow->enabled && !pass.screenSpace && DrawShadowCasters(*pass.shadow)) shadow_ = pass.shadow;
    BindPassTarget(pass);
    // Lights and camera belong to the pass, so even the program used last must get its uniforms
    // again.
    current_ = nullptr;
    boundMaterial_ = nullptr;
    for (const DrawCommand& c : commands)
        if (c.mesh && c.material) Draw(pass, c);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    shadow_ = nullptr;
}

void GlRenderDevice::DrawUI(const UIDrawList& list, const std::vector<const UITexture*>& textures, int width,
                            int height) {
    const RenderTarget* into = windowTarget();
    if (!into) aa_->Present();
    ui_->Draw(list, textures, width, height, gles_, white_, into ? TargetFor(into)->fbo : 0,
             [this](const RenderTarget& t) {
                 // Only targets a camera drew into: making one here would bind its framebuffer mid-batch.
                 auto it = targets_.find(&t);
                 return it != targets_.end() && it->second.color ? it->second.color : white_;
             });
    // The interface binds its own program and textures, so the remembered state is dropped.
    current_ = nullptr;
    boundMaterial_ = nullptr;
    ++stats_.uiDraws;
}

// Binds what to read from and reports its size. False means the target was never drawn into or has
// no area. The binding remains in either case, so callers set it back to 0.
bool GlRenderDevice::BindReadSource(const RenderTarget* target, int& w, int& h) {
    w = width_;
    h = height_;
    if (target) {
        auto it = targets_.find(target);
        if (it == targets_.end()) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.fbo);
        w = it->second.width;
        h = it->second.height;
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return w > 0 && h > 0;
}

// Waits for the GPU to finish the picture; BeginReadPixels and CollectPixels do the same without
// stalling the frame.
bool GlRenderDevice::ReadPixels(const RenderTarget* target, Texture& out) {
    int w = 0, h = 0;
    const bool bound = BindReadSource(target, w, h);
    if (!bound) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return false;
    }
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (!target) MakeOpaque(px);
    return out.SetPixels(w, h, std::move(px)) && glGetError() == GL_NO_ERROR;
}

// Starts a copy into a buffer and returns a ticket for CollectPixels, or 0 on failure.
uint64_t GlRenderDevice::BeginReadPixels(const RenderTarget* target) {
    PendingRead read;
    if (!BindReadSource(target, read.width, read.height)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return 0;
    }
    read.window = target == nullptr;
    if (!freeReadBuffers_.empty()) {
        read.buffer = freeReadBuffers_.back();
        freeReadBuffers_.pop_back();
    } else {
        glGenBuffers(1, &read.buffer);
    }
    const auto bytes = static_cast<GLsizeiptr>(read.width) * read.height * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    // With a pack buffer bound the null pointer means offset 0 in it, so the call can return
    // before the pixels are there.
    glReadPixels(0, 0, read.width, read.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Left bound, it would make the next ReadPixels take its memory address for an offset into
    // this buffer.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Placed after the copy, the fence signals once the pixels are in the buffer.
    read.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!read.fence || glGetError() != GL_NO_ERROR) {
        ReleaseRead(read);
        return 0;
    }
    const uint64_t ticket = nextReadback_++;
    reads_[ticket] = read;
    return ticket;
}

// The fence is deleted but the buffer goes back to the free list for the next read. Both fields
// are zeroed, so a second call does nothing.
void GlRenderDevice::ReleaseRead(PendingRead& read) {
    if (read.fence) glDeleteSync(read.fence);
    read.fence = nullptr;
    if (read.buffer) freeReadBuffers_.push_back(read.buffer);
    read.buffer = 0;
}

// Pending keeps the ticket for another try. Ready and Failed use it up, and asking again then
// gives Failed.
ReadbackStatus GlRenderDevice::CollectPixels(uint64_t ticket, Texture& out, bool wait) {
    auto it = reads_.find(ticket);
    if (it == reads_.end()) return ReadbackStatus::Failed;
    PendingRead& read = it->second;
    // The flush bit makes sure the copy is on its way even when nobody flushes before the next check.
    const GLenum state = glClientWaitSync(read.fence, GL_SYNC_FLUSH_COMMANDS_BIT, wait ? 1'000'000'000ull : 0);
    // A caller that chose to wait gets Failed, not Pending, if the second runs out.
    if (state == GL_TIMEOUT_EXPIRED && !wait) return ReadbackStatus::Pending;
    bool ok = state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
    if (ok) {
        const size_t bytes = static_cast<size_t>(read.width) * read.height * 4;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
        const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
        ok = mapped != nullptr;
        if (ok) {
            const auto* p = static_cast<const uint8_t*>(mapped);
            // The pixels are copied out first because the mapped pointer is invalid after
            // glUnmapBuffer.
            std::vector<uint8_t> px(p, p + bytes);
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
            if (read.window) MakeOpaque(px);
            ok = out.SetPixels(read.width, read.height, std::move(px));
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    // read refers to the map entry, so it must be released before the entry is erased.
    ReleaseRead(read);
    reads_.erase(it);
    return ok ? ReadbackStatus::Ready : ReadbackStatus::Failed;
}

} // namespace engine
