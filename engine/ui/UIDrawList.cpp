/*
 * Gathers UI geometry into shared vertex and index buffers, split into commands by texture and
 * clip. Callers choose a state with SetState, then add quads or triangles, whose indices count
 * towards the last command. A command's range starts where the index buffer ended when it was
 * opened, so ranges follow one another in draw order.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

namespace engine {

UIRect UIRect::Intersect(const UIRect& o) const {
    UIRect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
    // Disjoint rectangles collapse to zero size instead of going negative: spans 0..10 and 20..30
    // give 20..20.
    if (r.xMax < r.xMin) r.xMax = r.xMin;
    if (r.yMax < r.yMin) r.yMax = r.yMin;
    return r;
}

void UIDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void UIDrawList::SetState(int textureId, const UIRect* clip) {
    if (!commands_.empty()) {
        const UIDrawCmd& last = commands_.back();
        bool sameClip = clip ? (last.clipped && last.clip == *clip) : !last.clipped;
        if (last.textureId == textureId && sameClip) return;
        // A command that drew nothing is replaced, not left in the list.
        if (last.indexCount == 0) commands_.pop_back();
    }
    UIDrawCmd cmd;
    cmd.textureId = textureId;
    cmd.clipped = clip != nullptr;
    if (clip) cmd.clip = *clip;
    cmd.indexOffset = static_cast<uint32_t>(indices_.size());
    commands_.push_back(cmd);
}

uint32_t UIDrawList::AddVertex(float x, float y, float u, float v, Color32 c) {
    vertices_.push_back({x, y, u, v, c});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void UIDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Geometry added before any SetState draws untextured and unclipped.
    if (commands_.empty()) SetState(0, nullptr);
    indices_.insert(indices_.end(), {a, b, c});
    commands_.back().indexCount += 3;
}

void UIDrawList::AddQuad(const UIRect& r, float u0, float v0, float u1, float v1, Color32 c) {
    uint32_t a = AddVertex(r.xMin, r.yMin, u0, v0, c);
    uint32_t b = AddVertex(r.xMax, r.yMin, u1, v0, c);
    uint32_t d = AddVertex(r.xMax, r.yMax, u1, v1, c);
    uint32_t e = AddVertex(r.xMin, r.yMax, u0, v1, c);
    AddTriangle(a, b, d);
    AddTriangle(a, d, e);
}

} // namespace engine
