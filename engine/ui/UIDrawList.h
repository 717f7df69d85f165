// What the UI hands the renderer each frame: one vertex/index buffer and a list of commands.
//
// Coordinates are window pixels with the origin at the bottom-left corner (the same space as
// InputState's pointer positions), so the renderer draws with an orthographic projection of
// (0, width, 0, height) and no depth test, after the 3D scene, in command order.
// Each command draws `indexCount` indices starting at `indexOffset` as triangles, sampling the
// texture `textureId` from UIResources (0 is a 1x1 white texture: plain colour), with the
// scissor rectangle `clip` (pixels, bottom-left origin; a command with `clipped` false draws
// unclipped). Vertex colours are straight (non-premultiplied) RGBA bytes and are multiplied with
// the texel; blending is src-alpha / one-minus-src-alpha. Texture v = 0 is the first pixel row
// (the top of the image). Everything is rebuilt from the UI tree every frame; nothing of it is
// kept between frames, so a renderer only uploads the buffers and the textures whose version
// changed since it last looked.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct UIRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static UIRect FromMinSize(Vector2 min, Vector2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vector2 min() const { return {xMin, yMin}; }
    Vector2 size() const { return {width(), height()}; }
    Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    bool Empty() const { return xMax <= xMin || yMax <= yMin; }
    UIRect Intersect(const UIRect& o) const;
    bool operator==(const UIRect&) const = default;
};

struct UIVertex {
    float x, y;
    float u, v;
    Color32 color;
};

struct UIDrawCmd {
    int textureId = 0;
    bool clipped = false;
    UIRect clip;
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
};

class UIDrawList {
public:
    void Clear();
    // Starts a new command unless the last one already uses this texture and clip.
    void SetState(int textureId, const UIRect* clip);
    // Axis-aligned quad; uv rectangle given as (u0, v0) at the bottom-left corner of the quad.
    void AddQuad(const UIRect& r, float u0, float v0, float u1, float v1, Color32 c);
    uint32_t AddVertex(float x, float y, float u, float v, Color32 c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UIDrawCmd>& commands() const { return commands_; }
    size_t quadCount() const { return indices_.size() / 6; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIDrawCmd> commands_;
};

} // namespace engine
