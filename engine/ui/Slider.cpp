/*
 * Turns a pointer position into a fraction of the track, then into a value, and shows that value
 * through the anchors of the fill and handle. Value changes go through Set, which limits, rounds
 * and compares before it notifies. LateUpdate refreshes the anchors as well, so direct changes to
 * the range or direction show up without a call to Set.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float v, bool notify) {
    // Sorted because maxValue may be below minValue, while Clamp needs its limits in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    // Compared after clamping and rounding, so dragging within one whole-number step notifies
    // nobody.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Vertical() ? 1 : 0;
    auto setAxis = [&](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, with the handle at
        // 0.25 or 0.75.
        if (Reversed()) setAxis(amin, 1 - t);
        else setAxis(amax, t);
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = Reversed() ? 1 - t : t;
        setAxis(amin, at);
        setAxis(amax, at);
        handle->SetAnchors(amin, amax);
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::SetFromPointer(Vector2 screen) {
    // The handle moves inside its parent's area when there is one, else the slider's own.
    RectTransform* area = rectTransform();
    if (RectTransform* h = handleRect.Get(); h && h->gameObject()->parentObject())
        if (auto* parentRt = h->gameObject()->parentObject()->GetComponent<RectTransform>()) area = parentRt;
    if (!area) return;
    Vector2 n = area->ScreenToNormalized(screen);
    // A pointer dragged past either end holds the value at that end.
    float t = Mathf::Clamp01(Vertical() ? n.y : n.x);
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    SetFromPointer(e.position);
}

// Nothing to prepare: OnDrag works from the pointer's absolute position, so no starting value is
// kept.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetFromPointer(e.position);
}

} // namespace engine
