/*
 * Finds the shadow casters for one camera and the matrix that takes world space to the light's
 * clip space. Collect walks the mesh renderers once, growing one world box round the casters and
 * one round the receivers; FitLight measures both along the light's axes, cuts them to where they
 * overlap and scales the result to -1..1. The outcome stays in pass_ until the next Collect, which
 * starts by disabling it.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct LightBasis {
    Vector3 right, up, along; // along: the way the light travels
    explicit LightBasis(Vector3 toLight) {
        along = (toLight * -1.0f).Normalized();
        // The cross product vanishes when its two vectors are parallel, so a nearly vertical light
        // switches reference: straight down gives |along.y| = 1 and uses forward.
        const Vector3 ref = std::fabs(along.y) < 0.95f ? Vector3::up() : Vector3::forward();
        right = Vector3::Cross(ref, along).Normalized();
        up = Vector3::Cross(along, right);
    }
    Vector3 Into(Vector3 p) const { return {Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, along)}; }
};

// The box's eight corners seen from the light.
void LightExtent(const LightBasis& basis, const Bounds& box, Vector3& lo, Vector3& hi) {
    const Vector3 a = box.min(), b = box.max();
    lo = Vector3(1e30f, 1e30f, 1e30f);
    hi = Vector3(-1e30f, -1e30f, -1e30f);
    // Each bit of i picks the low or high side of one axis: i = 5 takes b.x, a.y, b.z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
        const Vector3 p = basis.Into(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
}

bool InMask(int mask, int layer) { return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0; }

bool Casts(const Material& m) {
    const int q = m.renderQueue();
    return q >= RenderQueue::Geometry && q < RenderQueue::AlphaTest;
}

} // namespace

bool ShadowFit::FitLight(Vector3 toLight, const Bounds& casterBox, const Bounds& receiverBox, Matrix4x4& out) {
    const LightBasis basis(toLight);
    Vector3 cLo, cHi, rLo, rHi;
    LightExtent(basis, casterBox, cLo, cHi);
    LightExtent(basis, receiverBox, rLo, rHi);
    // Across the light: only where casters stand over receivers. Along it: from the nearest caster
    // to the farthest receiver.
    Vector3 lo{std::max(cLo.x, rLo.x), std::max(cLo.y, rLo.y), std::min(cLo.z, rLo.z)};
    Vector3 hi{std::min(cHi.x, rHi.x), std::min(cHi.y, rHi.y), std::max(cHi.z, rHi.z)};
    // No overlap across the light, or casters that start beyond the farthest receiver, means no
    // shadow; out is then left untouched.
    if (hi.x <= lo.x || hi.y <= lo.y || cLo.z > rHi.z) return false;
    // Adds 2% plus half a unit on each side, so a span of 10 becomes 11.4. The half unit also
    // keeps a flat box from giving a zero span to divide by below.
    const Vector3 pad = (hi - lo) * 0.02f + Vector3(0.5f, 0.5f, 0.5f);
    lo = lo - pad;
    hi = hi + pad;
    out = Matrix4x4::identity();
    const std::array<Vector3, 3> axes{basis.right, basis.up, basis.along};
    for (int r = 0; r < 3; ++r) {
        // Maps lo to -1 and hi to 1. With lo = 2 and hi = 6 the scale is 2 / 4 and the offset -8 /
        // 4, so 2 gives -1 and 6 gives 1.
        const float span = hi[r] - lo[r];
        for (int c = 0; c < 3; ++c) out(r, c) = axes[r][c] * 2.0f / span;
        out(r, 3) = -(hi[r] + lo[r]) / span;
    }
    return true;
}

void ShadowFit::Collect(RenderWorld& world, const Camera& camera, const PassLighting& lighting) {
    pass_.enabled = false;
    pass_.casters.clear();
    pass_.strength = world.settings.shadowStrength;
    pass_.softness = world.settings.shadowSoftness;
    if (!world.settings.shadows || world.lights().empty()) return;
    Bounds casters, receivers;
    bool anyCaster = false, anyReceiver = false;
    for (MeshRenderer* r : world.meshRenderers()) {
        // Filters by the camera's layers but not by its view, since something off screen can still
        // throw a shadow into it.
        if (!r->isActiveAndEnabled() || !InMask(camera.cullingMask, r->gameObject()->layer())) continue;
        const std::shared_ptr<Material>& m = r->material();
        if (!m) continue;
        const bool receives = m->GetFloat("_ReceiveShadows") > 0.5f;
        // The first material speaks for the whole renderer: if it does not cast, later ones are
        // not tried.
        const bool casts = r->castShadows && !r->neverCulled && Casts(*m);
        if (!receives && !casts) continue;
        Bounds b;
        if (!r->WorldBounds(b)) continue;
        if (receives) {
            if (anyReceiver) receivers.Encapsulate(b);
            else receivers = b;
            anyReceiver = true;
        }
        if (!casts) continue;
        if (anyCaster) casters.Encapsulate(b);
        else casters = b;
        anyCaster = true;
        const Matrix4x4 model = r->transform()->localToWorldMatrix();
        const Mesh* mesh = r->ResolveMesh();
        for (const auto& each : r->materials())
            if (each && Casts(*each)) pass_.casters.push_back({mesh, each.get(), model, each->renderQueue(), 0, 0.0f});
    }
    // The caster list may already be filled here while enabled stays false, so enabled decides
    // whether the pass holds a usable fit.
    if (!anyCaster || !anyReceiver) return;
    pass_.enabled = FitLight(lighting.toLight, casters, receivers, pass_.lightClip);
}

} // namespace engine
