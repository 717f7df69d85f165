/*
 * Turns anchors, pivot, offsets and scale into a window-pixel rectangle. The setters change just
 * the inputs: screenRect_ and pixelScale_ keep their old values until Layout runs again. Layout
 * reads the parent's finished rectangle and scale, so a parent has to be laid out before its
 * children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Transform.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector3 cur = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, cur.z});
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsets(Vector2 offMin, Vector2 offMax) {
    sizeDelta = offMax - offMin;
    // Uses the new sizeDelta, so the size must be set first.
    SetAnchoredPosition(offMin + Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y});
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({0, 0}, {0, 0});
}

Vector2 RectTransform::ScreenToNormalized(Vector2 s) const {
    float w = screenRect_.width(), h = screenRect_.height();
    return {w > 0 ? (s.x - screenRect_.xMin) / w : 0.0f, h > 0 ? (s.y - screenRect_.yMin) / h : 0.0f};
}

void RectTransform::Layout(const UIRect& parent, Vector2 k) {
    Vector2 ps = parent.size();
    Vector2 aMin{parent.xMin + anchorMin.x * ps.x, parent.yMin + anchorMin.y * ps.y};
    Vector2 aMax{parent.xMin + anchorMax.x * ps.x, parent.yMin + anchorMax.y * ps.y};
    Vector2 span = aMax - aMin;
    Vector2 pos = anchoredPosition();
    Vector2 size{span.x + sizeDelta.x * k.x, span.y + sizeDelta.y * k.y};
    // With a parent from 0 to 200, anchors and pivot at 0.5, position 10, sizeDelta 100 and scale
    // 2, the span is 0, the size 200 and the pivot lands at 120, giving 20 to 220.
    Vector2 pivotPx{aMin.x + span.x * pivot.x + pos.x * k.x, aMin.y + span.y * pivot.y + pos.y * k.y};
    Vector3 ls = transform()->localScale();
    size = {size.x * ls.x, size.y * ls.y};
    Vector2 min{pivotPx.x - size.x * pivot.x, pivotPx.y - size.y * pivot.y};
    screenRect_ = UIRect::FromMinSize(min, size);
    pixelScale_ = {k.x * ls.x, k.y * ls.y};
}

} // namespace engine
