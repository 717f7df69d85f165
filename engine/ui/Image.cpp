/*
 * Builds the geometry for a sprite or a plain colour. Populate works out the final colour and
 * rectangle, sets texture and clip once, then hands over to the one builder that fits the type.
 * The builders take texture coordinates from the sprite's own region, so a sprite may be a part of
 * a larger texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct UV {
    float u0, v0, u1, v1;
};
UV SpriteUV(const std::optional<Sprite>& s) {
    if (!s) return {0, 0, 1, 1};
    return {s->u0, s->v0, s->u1, s->v1};
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
} // namespace

UIRect Image::AspectRect(const UIRect& r) const {
    if (!preserveAspect || !sprite || sprite->height <= 0 || r.height() <= 0) return r;
    // A 200 by 100 sprite in a 300 by 100 rectangle wants 2 and has 3, so the width shrinks to 200
    // and 50 stays free on either side. In the opposite case the height shrinks instead.
    float want = sprite->width / sprite->height, have = r.width() / r.height();
    Vector2 c = r.center();
    if (have > want) {
        float w = r.height() * want;
        return {c.x - w * 0.5f, r.yMin, c.x + w * 0.5f, r.yMax};
    }
    float h = r.width() / want;
    return {r.xMin, c.y - h * 0.5f, r.xMax, c.y + h * 0.5f};
}

void Image::Populate(GraphicContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color fc = FinalColor(ctx.groupAlpha);
    if (fc.a <= 0.0f) return;
    Color32 c = Color32::FromColor(fc);
    UIRect r = AspectRect(rt->screenRect());
    if (r.Empty()) return;
    ctx.list.SetState(sprite ? sprite->textureId : 0, ctx.clip);
    // Without a sprite or a border there is nothing to slice, and the image falls through to the
    // simple quad.
    if (type == Type::Sliced && sprite && sprite->HasBorder()) return PopulateSliced(ctx, r, c, rt->pixelScale().x);
    if (type == Type::Filled && fillMethod == FillMethod::Radial360) return PopulateRadialFill(ctx, r, c);
    if (type == Type::Filled) return PopulateLinearFill(ctx, r, c);
    PopulateSimple(ctx, r, c);
}

void Image::PopulateSimple(GraphicContext& ctx, const UIRect& r, Color32 c) {
    UV uv = SpriteUV(sprite);
    ctx.list.AddQuad(r, uv.u0, uv.v0, uv.u1, uv.v1, c);
}

void Image::PopulateSliced(GraphicContext& ctx, const UIRect& r, Color32 c, float pixelScale) {
    const Sprite& s = *sprite;
    // Converts borders from sprite pixels to screen pixels; the lower bound avoids a division by
    // zero.
    float k = pixelScale / std::max(0.0001f, s.pixelsPerUnit);
    float bl = s.borderLeft * k, br = s.borderRight * k, bb = s.borderBottom * k, bt = s.borderTop * k;
    // Too small for the borders: shrink them in proportion so the corners still meet.
    float fx = (bl + br) > r.width() ? r.width() / (bl + br) : 1.0f;
    // Borders of 30 and 30 in a height of 40 give 2/3, so each becomes 20 and the middle row has
    // no height left.
    float fy = (bb + bt) > r.height() ? r.height() / (bb + bt) : 1.0f;
    bl *= fx, br *= fx, bb *= fy, bt *= fy;
    float xs[4] = {r.xMin, r.xMin + bl, r.xMax - br, r.xMax};
    float ys[4] = {r.yMin, r.yMin + bb, r.yMax - bt, r.yMax};
    // Texture distance per sprite pixel. The cuts below use the unscaled borders, so a corner
    // shows all of its artwork even when it is drawn smaller.
    float du = (s.u1 - s.u0) / s.width, dv = (s.v1 - s.v0) / s.height;
    float us[4] = {s.u0, s.u0 + s.borderLeft * du, s.u1 - s.borderRight * du, s.u1};
    float vs[4] = {s.v0, s.v0 + s.borderBottom * dv, s.v1 - s.borderTop * dv, s.v1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            UIRect cell{xs[x], ys[y], xs[x + 1], ys[y + 1]};
            if (cell.Empty()) continue;
            ctx.list.AddQuad(cell, us[x], vs[y], us[x + 1], vs[y + 1], c);
        }
}

void Image::PopulateLinearFill(GraphicContext& ctx, const UIRect& r, Color32 c) {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    UV uv = SpriteUV(sprite);
    UIRect q = r;
    UV quv = uv;
    if (fillMethod == FillMethod::Horizontal) {
        // The edge and its texture coordinate move by the same fraction, so the sprite is cut off
        // rather than squeezed. With 0.25 on a rectangle from 100 to 300, xMax becomes 150 and u1
        // lies a quarter of the way along.
        if (fillOrigin == 0) q.xMax = Lerp(r.xMin, r.xMax, f), quv.u1 = Lerp(uv.u0, uv.u1, f);
        else q.xMin = Lerp(r.xMax, r.xMin, f), quv.u0 = Lerp(uv.u1, uv.u0, f);
    } else {
        if (fillOrigin == 0) q.yMax = Lerp(r.yMin, r.yMax, f), quv.v1 = Lerp(uv.v0, uv.v1, f);
        else q.yMin = Lerp(r.yMax, r.yMin, f), quv.v0 = Lerp(uv.v1, uv.v0, f);
    }
    ctx.list.AddQuad(q, quv.u0, quv.v0, quv.u1, quv.v1, c);
}

// Draws a fan of triangles from the centre, walking along the rectangle's edge from the origin's
// angle through the filled part of the turn.
void Image::PopulateRadialFill(GraphicContext& ctx, const UIRect& r, Color32 c) {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    UV uv = SpriteUV(sprite);
    Vector2 ctr = r.center();
    float hw = r.width() * 0.5f, hh = r.height() * 0.5f;
    // Start angle per origin (bottom, right, top, left), measured from +x counter-clockwise.
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float a0 = starts[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones.
    float sweep = f * 2.0f * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
    auto point = [&](float a, float& x, float& y) {
        // Project the ray onto the rectangle's edge so the fill covers the whole sprite.
        float dx = std::cos(a), dy = std::sin(a);
        // Stretches the direction until its larger component is 1: at 45 degrees both are about
        // 0.707, t is about 1.414 and the point is the corner (1, 1). The large constant stands in
        // for a division by zero along an axis.
        float t = std::min(std::abs(dx) > 1e-6f ? 1.0f / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? 1.0f / std::abs(dy) : 1e9f);
        x = dx * t, y = dy * t; // in [-1, 1]
    };
    auto vert = [&](float nx, float ny) {
        float tx = (nx + 1) * 0.5f, ty = (ny + 1) * 0.5f;
        return ctx.list.AddVertex(ctr.x + nx * hw, ctr.y + ny * hh, Lerp(uv.u0, uv.u1, tx), Lerp(uv.v0, uv.v1, ty), c);
    };
    uint32_t centre = vert(0, 0);
    // A full turn takes 64 segments and half a turn 32; tiny fills still get two.
    int steps = std::max(2, static_cast<int>(std::ceil(f * 64)));
    float px, py;
    point(a0, px, py);
    uint32_t prev = vert(px, py);
    for (int i = 1; i <= steps; ++i) {
        point(a0 + sweep * i / steps, px, py);
        uint32_t cur = vert(px, py);
        ctx.list.AddTriangle(centre, prev, cur);
        prev = cur;
    }
}

} // namespace engine
