/*
 * Moves the content by window-pixel steps that come from drags, the wheel, coasting or a
 * normalized position, all through MoveBy. Screen rectangles change only at layout, so moved_ adds
 * up the shifts made since then and the geometry code adds it to the content's rectangle.
 * LateUpdate coasts with the velocity left by the last drag and then clears moved_, which relies
 * on a layout following before the next move.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::Scale() const {
    RectTransform* v = View();
    float s = v ? v->pixelScale().x : 1.0f;
    // MoveBy divides by this, so a zero or negative scale is replaced by 1.
    return s > 0 ? s : 1.0f;
}

Vector2 ScrollRect::ClampShift(Vector2 d) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || movementType == MovementType::Unrestricted) return d;
    UIRect cr = c->screenRect(), vr = v->screenRect();
    cr = {cr.xMin + moved_.x + d.x, cr.yMin + moved_.y + d.y, cr.xMax + moved_.x + d.x, cr.yMax + moved_.y + d.y};
    Vector2 fix;
    // Content smaller than the view is pinned to its left and top edges; larger content may not
    // leave a gap. With a view from 0 to 100 and content from 0 to 300, a shift of 20 would put
    // the left edge at 20, so the fix is -20 and nothing moves.
    if (cr.width() <= vr.width()) fix.x = vr.xMin - cr.xMin;
    else if (cr.xMin > vr.xMin) fix.x = vr.xMin - cr.xMin;
    else if (cr.xMax < vr.xMax) fix.x = vr.xMax - cr.xMax;
    if (cr.height() <= vr.height()) fix.y = vr.yMax - cr.yMax;
    else if (cr.yMax < vr.yMax) fix.y = vr.yMax - cr.yMax;
    else if (cr.yMin > vr.yMin) fix.y = vr.yMin - cr.yMin;
    return d + fix;
}

Vector2 ScrollRect::MoveBy(Vector2 d) {
    RectTransform* c = content.Get();
    if (!c) return {};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    d = ClampShift(d);
    // Clamping may have put a correction on a locked axis, so it is zeroed again.
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (d.x == 0 && d.y == 0) return d;
    moved_ += d;
    c->SetAnchoredPosition(c->anchoredPosition() + d / Scale());
    onValueChanged.Invoke(normalizedPosition());
    return d;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {0, 0};
    UIRect cr = c->screenRect(), vr = v->screenRect();
    cr = {cr.xMin + moved_.x, cr.yMin + moved_.y, cr.xMax + moved_.x, cr.yMax + moved_.y};
    float sx = cr.width() - vr.width(), sy = cr.height() - vr.height();
    float nx = sx > 0 ? (vr.xMin - cr.xMin) / sx : 0.0f;
    // Measured from the top: content 300 high in a view of 100, with 50 hidden above, gives 1 - 50
    // / 200 = 0.75. Content that fits counts as 1.
    float ny = sy > 0 ? 1.0f - (cr.yMax - vr.yMax) / sy : 1.0f;
    return {nx, ny};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Vector2 cur = normalizedPosition();
    UIRect cr = c->screenRect(), vr = v->screenRect();
    float sx = std::max(0.0f, cr.width() - vr.width()), sy = std::max(0.0f, cr.height() - vr.height());
    // A larger value shows more of the right or top, so the content moves the opposite way. An
    // axis without overflow asks for no shift.
    MoveBy({-(n.x - cur.x) * sx, -(n.y - cur.y) * sy});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    velocity_ = {0, 0};
    dragStartPointer_ = e.position;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    Vector2 applied = MoveBy(e.delta);
    float dt = scene()->time().unscaledDeltaTime;
    // Taken from the applied shift, so pushing against a clamped edge builds up no speed.
    if (dt > 0) velocity_ = applied / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Vector2 d = e.scrollDelta * (scrollSensitivity * Scale());
    // Wheel up shows what is above: the content moves down.
    MoveBy({vertical ? 0.0f : d.y, vertical ? -d.y : 0.0f});
}

void ScrollRect::LateUpdate() {
    float dt = scene()->time().unscaledDeltaTime;
    if (!dragging_ && inertia && velocity_.SqrMagnitude() > 1.0f && dt > 0) {
        // Raising the rate to the frame time makes the slowdown independent of frame rate: half a
        // second keeps 0.135^0.5, about 0.37 of the speed.
        velocity_ *= std::pow(decelerationRate, dt);
        Vector2 applied = MoveBy(velocity_ * dt);
        if (applied.SqrMagnitude() == 0) velocity_ = {0, 0};
    } else if (!dragging_) {
        velocity_ = {0, 0};
    }
    // The next layout reflects every move made so far.
    moved_ = {0, 0};
}

} // namespace engine
