// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), and offsets in canvas units. The anchored position is the
// object's Transform local position (x, y) and the Transform's local scale scales the element
// about its pivot, so tween components that move or scale transforms also move UI elements.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Edges relative to the anchor corners (canvas units).
    Vector2 offsetMin() const { return anchoredPosition() - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 offMin, Vector2 offMax);
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    // ---- results of the last layout, in window pixels ----
    const UIRect& screenRect() const { return screenRect_; }
    // Window pixels per canvas unit here (canvas scale times the scales of this and its parents).
    Vector2 pixelScale() const { return pixelScale_; }
    // Point in window pixels -> fraction of this rectangle (0..1 inside).
    Vector2 ScreenToNormalized(Vector2 screen) const;

    // Places this element inside the parent rectangle (window pixels) with the parent's scale.
    void Layout(const UIRect& parentRect, Vector2 parentScale);

private:
    UIRect screenRect_;
    Vector2 pixelScale_{1, 1};
};

} // namespace engine
