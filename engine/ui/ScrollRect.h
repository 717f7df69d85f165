// A viewport onto larger content, moved by dragging or the wheel, kept from leaving the
// viewport empty (Clamped) and coasting after a flick (inertia). Put a RectMask2D on the
// viewport to clip the content.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Weak<RectTransform> content;
    Weak<RectTransform> viewport; // none: this element's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 20.0f; // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    // 0..1 along each axis: x 0 = left edge shown, y 1 = top edge shown.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Moves the content by a window-pixel offset, clamped when asked; returns what it applied.
    Vector2 MoveBy(Vector2 pixels);
    Vector2 ClampShift(Vector2 pixels) const;
    float Scale() const;

    Vector2 velocity_;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    Vector2 moved_; // content shift since the last layout, pixels
    bool dragging_ = false;
};

} // namespace engine
