/*
 * Draws one frame in three layers: the enabled cameras from lowest depth to highest, then an
 * overlay measured in pixels, then the UI. For each camera the pass is filled first, because
 * culling, distances and the shadow fit read its matrices, camera position and lighting; the
 * command list is then gathered, sorted and handed to the device. The command lists and the shadow
 * data are members reused from camera to camera, and commands hold bare mesh and material
 * pointers, so a pass has to be drawn before the next is collected.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/CameraColourGrading.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIResources.h"

namespace engine {

namespace {

// The six clip planes of a view-projection matrix (normals point inwards).
struct Frustum {
    std::array<Vector4, 6> planes;

    // A clip position is inside when -w <= x <= w, and the same for y and z. Each bound is a sum
    // or difference of two matrix rows: r3 + r0 stands for w + x >= 0. The planes are not
    // normalised, which is enough for a test that reads only a sign.
    explicit Frustum(const Matrix4x4& vp) {
        auto row = [&](int r) { return Vector4{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    // Tests the box corner farthest along each plane's normal: d is the centre's value and r the
    // most the extents can add. With d = -3 and r = 2 even the best corner gives -1, so the box is
    // wholly outside; with r = 4 it stays. A box beyond a corner of the frustum can still pass,
    // which costs a draw but loses nothing visible.
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
            float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
            if (d + r < 0.0f) return false;
        }
        return true;
    }
};

// A layer outside 0 to 31 has no bit in the mask and passes; the range test also keeps the shift
// valid.
bool InMask(int mask, int layer) { return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0; }

// Where a queue draws. The background draws after everything opaque: it lies at the far plane, so
// the depth test leaves it only the pixels nothing covers instead of shading the whole screen first
// (a software rasteriser pays for every pixel shaded, and the garden covers most of the screen).
int DrawRank(int queue) {
    if (queue == RenderQueue::Background) return RenderQueue::Decal - 1;
    return queue;
}

// The stable sort leaves full ties in the order they were collected. sortingOrder counts only from
// Decal up; opaque draws ignore it.
void SortCommands(std::vector<DrawCommand>& cmds) {
    std::stable_sort(cmds.begin(), cmds.end(), [](const DrawCommand& a, const DrawCommand& b) {
        const int ra = DrawRank(a.queue), rb = DrawRank(b.queue);
        if (ra != rb) return ra < rb;
        if (a.queue < RenderQueue::Decal) {
            // Opaque: near first, so what lies behind fails the depth test before it is shaded;
            // then by material to save state changes.
            if (a.distance != b.distance) return a.distance < b.distance;
            // Compares addresses, which puts equal materials together but gives no fixed order
            // from run to run.
            return a.material < b.material;
        }
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance; // blended: far first
    });
}

} // namespace

// Takes the first active light in the world's list as the key light. Without one, the settings are
// still copied and the light fields keep their PassLighting defaults.
PassLighting SceneRenderer::Lighting(Scene& scene) const {
    RenderWorld& world = scene.Service<RenderWorld>();
    PassLighting l;
    l.settings = world.settings;
    for (Light* light : world.lights()) {
        if (!light->isActiveAndEnabled()) continue;
        // A light shines along its forward axis, while the pass wants the direction back towards
        // it.
        l.toLight = (light->transform()->forward() * -1.0f).Normalized();
        l.lightColor = light->color;
        l.intensity = light->intensity;
        l.softness = light->softness;
        break; // one key light
    }
    return l;
}

void SceneRenderer::Render(Scene& scene, RenderDevice& device) {
    // Reset here and not in RenderCamera, so the counts add up over the frame; a capture made
    // between frames adds to the last frame's counts.
    stats_ = {};
    device.SetAntiAliasing(scene.Service<RenderWorld>().settings.antiAliasing);
    device.BeginFrame(scene.screen().width, scene.screen().height);
    std::vector<Camera*> cameras = scene.FindObjectsOfType<Camera>();
    // A disabled camera renders only when asked (captures); the frame leaves it out.
    std::erase_if(cameras, [](Camera* c) { return !c->enabled(); });
    // Cameras of equal depth keep the order they were found in.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<const RenderTarget*> cleared;
    for (Camera* cam : cameras) {
        // Only the first camera on a target clears its colour. With depths 0 and 1 on the same
        // target, the second draws over the first one's picture.
        bool first = std::find(cleared.begin(), cleared.end(), cam->targetTexture) == cleared.end();
        if (first) cleared.push_back(cam->targetTexture);
        RenderCamera(scene, *cam, device, first);
    }
    CollectOverlay(scene);
    if (!overlay_.empty()) {
        RenderPass pass;
        pass.width = scene.screen().width;
        pass.height = scene.screen().height;
        // One unit is one pixel: at 800 by 600, x runs from 0 to 800 and y from 0 to 600.
        pass.projection = Matrix4x4::Ortho(0, static_cast<float>(pass.width), 0, static_cast<float>(pass.height), -1, 1);
        pass.clearColor = pass.clearDepth = false;
        pass.screenSpace = true;
        pass.time = static_cast<float>(scene.time().time);
        device.DrawPass(pass, overlay_);
        stats_.visible += static_cast<int>(overlay_.size());
    }
    DrawUI(scene, device);
    device.EndFrame();
}

void SceneRenderer::RenderCamera(Scene& scene, Camera& cam, RenderDevice& device, bool clear) {
    RenderPass pass;
    pass.view = cam.worldToCameraMatrix();
    pass.projection = cam.projectionMatrix();
    pass.cameraPosition = cam.transform()->position();
    pass.target = cam.targetTexture;
    pass.width = cam.pixelWidth();
    pass.height = cam.pixelHeight();
    pass.clearColor = clear;
    // Depth is cleared even when colour is kept; otherwise an earlier camera's depths could hide
    // what this one draws on top.
    pass.clearDepth = true;
    pass.background = cam.backgroundColor;
    pass.time = static_cast<float>(scene.time().time);
    pass.lighting = Lighting(scene);
    // An absent or disabled grading leaves the pass's default saturation.
    if (const CameraColourGrading* grading = cam.GetComponent<CameraColourGrading>(); grading && grading->isActiveAndEnabled())
        pass.saturation = std::clamp(grading->saturation, 0.0f, 2.0f);
    CollectCamera(scene, cam, pass);
    // Needs the lighting filled in above, since the fit runs along its light direction. The pass
    // gets only a pointer to the result, which the next Collect overwrites.
    shadow_.Collect(scene.Service<RenderWorld>(), cam, pass.lighting);
    pass.shadow = &shadow_.pass();
    device.DrawPass(pass, commands_);
    ++stats_.cameras;
    stats_.visible += static_cast<int>(commands_.size());
}

void SceneRenderer::CollectCamera(Scene& scene, const Camera& cam, const RenderPass& pass) {
    commands_.clear();
    RenderWorld& world = scene.Service<RenderWorld>();
    // Projection times view takes world space to clip space, so the planes come out in world space
    // and can be tested against world bounds directly.
    Frustum frustum(pass.projection * pass.view);
    for (MeshRenderer* r : world.meshRenderers()) {
        if (!r->isActiveAndEnabled() || !InMask(cam.cullingMask, r->gameObject()->layer())) continue;
        Bounds b;
        // Without bounds there is nothing to cull or measure by, so even a neverCulled renderer is
        // skipped.
        if (!r->WorldBounds(b)) continue;
        if (!r->neverCulled && !frustum.Intersects(b)) {
            // Counts view-test failures once per camera; renderers skipped for their layer or for
            // being disabled are not counted.
            ++stats_.culled;
            continue;
        }
        const Mesh* mesh = r->ResolveMesh();
        Matrix4x4 model = r->transform()->localToWorldMatrix();
        float dist = Vector3::Distance(b.center, pass.cameraPosition);
        for (const auto& m : r->materials()) {
            // Overlay materials are left to CollectOverlay, so one renderer can have some
            // materials in the camera pass and others in the overlay.
            if (!m || m->renderQueue() >= RenderQueue::Overlay) continue;
            commands_.push_back({mesh, m.get(), model, m->renderQueue(), r->sortingOrder, dist});
        }
    }
    for (LineRenderer* l : world.lineRenderers()) {
        if (l->space != LineSpace::World || !l->isActiveAndEnabled()) continue;
        if (!InMask(cam.cullingMask, l->gameObject()->layer()) || !l->material()) continue;
        // Lines get no view test: they are built for this camera's position and drawn wherever
        // they lie. The vertices are taken as world space, hence the identity matrix below.
        const Mesh* mesh = l->BuildMesh(pass.cameraPosition);
        if (!mesh) continue;
        float dist = Vector3::Distance(mesh->bounds().center, pass.cameraPosition);
        commands_.push_back({mesh, l->material().get(), Matrix4x4::identity(), l->material()->renderQueue(),
                             l->sortingOrder, dist});
    }
    CollectParticles(world, cam, pass);
    SortCommands(commands_);
}

// Particle quads face this view, so their mesh is built per camera; it is in world space.
void SceneRenderer::CollectParticles(RenderWorld& world, const Camera& cam, const RenderPass& pass) {
    const Vector3 up = cam.transform()->up();
    for (Renderer* r : world.otherRenderers()) {
        // The list can hold any renderer that relies on Renderer::OnEnable, so other kinds are
        // passed over here.
        auto* particles = dynamic_cast<ParticleSystemRenderer*>(r);
        if (!particles || !particles->isActiveAndEnabled() || !particles->material()) continue;
        if (!InMask(cam.cullingMask, particles->gameObject()->layer())) continue;
        const Mesh* mesh = particles->BuildMesh(pass.cameraPosition, up);
        if (!mesh) continue;
        float dist = Vector3::Distance(mesh->bounds().center, pass.cameraPosition);
        commands_.push_back({mesh, particles->material().get(), Matrix4x4::identity(),
                             particles->material()->renderQueue(), particles->sortingOrder, dist});
    }
}

// No camera is involved here, so neither layer masks nor the view test apply, and distance stays
// 0.
void SceneRenderer::CollectOverlay(Scene& scene) {
    overlay_.clear();
    RenderWorld& world = scene.Service<RenderWorld>();
    for (MeshRenderer* r : world.meshRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        // Unlike in CollectCamera no bounds check comes first, so a missing mesh is caught here.
        const Mesh* mesh = r->ResolveMesh();
        if (!mesh) continue;
        for (const auto& m : r->materials())
            if (m && m->renderQueue() >= RenderQueue::Overlay)
                overlay_.push_back({mesh, m.get(), r->transform()->localToWorldMatrix(), m->renderQueue(),
                                    r->sortingOrder, 0.0f});
    }
    for (LineRenderer* l : world.lineRenderers()) {
        // Screen lines go to the overlay whatever queue their material has; the command below is
        // given the Overlay queue.
        if (l->space != LineSpace::Screen || !l->isActiveAndEnabled() || !l->material()) continue;
        if (const Mesh* mesh = l->BuildMesh({}))
            overlay_.push_back({mesh, l->material().get(), Matrix4x4::identity(), RenderQueue::Overlay,
                                l->sortingOrder, 0.0f});
    }
    // Only sortingOrder decides; on a tie meshes stay before lines, as collected.
    std::stable_sort(overlay_.begin(), overlay_.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.sortingOrder < b.sortingOrder; });
}

void SceneRenderer::DrawUI(Scene& scene, RenderDevice& device) {
    // Only scenes with an interface pay for the UI resources (fonts load on creation).
    if (!scene.FindObjectOfType<Canvas>()) return;
    UIDrawList list;
    Canvas::BuildDrawList(scene, list);
    if (list.commands().empty()) return;
    std::vector<const UITexture*> textures;
    // Bare pointers for the length of this call; the service keeps its own.
    for (const auto& t : scene.Service<UIResources>().textures()) textures.push_back(t.get());
    device.DrawUI(list, textures, scene.screen().width, scene.screen().height);
}

} // namespace engine
