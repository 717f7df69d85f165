/*
 * Turns window pixels into an anchored position under a scaled parent, and picks the side of the
 * pointer on which an element fits.
 */
#include "input/ScreenPlacement.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Verdane::ScreenPlacement {

void PlaceAt(engine::RectTransform& a_oElement, engine::Vector2 a_vScreen) {
    a_oElement.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    engine::Transform* parentTransform = a_oElement.transform()->parent();
    const engine::RectTransform* parent =
        parentTransform ? parentTransform->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector2 origin{0.0f, 0.0f}, scale{1.0f, 1.0f};
    if (parent) {
        origin = parent->screenRect().min();
        scale = parent->pixelScale();
    }
    if (scale.x <= 0.0f || scale.y <= 0.0f) scale = {1.0f, 1.0f};
    // With the parent's corner at x 100 and a scale of 2, a target at pixel 300 gives (300 - 100)
    // / 2 = 100 units.
    a_oElement.SetAnchoredPosition({(a_vScreen.x - origin.x) / scale.x, (a_vScreen.y - origin.y) / scale.y});
}

void PlaceAt(engine::SceneObject* a_oElement, engine::Vector2 a_vScreen) {
    if (!a_oElement) return;
    if (auto* rect = a_oElement->GetComponent<engine::RectTransform>()) PlaceAt(*rect, a_vScreen);
}

engine::Vector2 BesidePointer(engine::Vector2 a_vPointer, engine::Vector2 a_vOffset, engine::Vector2 a_vHalfSize,
                              engine::Vector2 a_vScreenSize) {
    engine::Vector2 p = a_vPointer + a_vOffset;
    // Pointer at 780, offset 40, half width 30, window 800: 820 + 30 passes the edge, so x becomes
    // 780 - 40 = 740. Each axis flips on its own.
    if (p.x + a_vHalfSize.x > a_vScreenSize.x || p.x - a_vHalfSize.x < 0.0f) p.x = a_vPointer.x - a_vOffset.x;
    if (p.y + a_vHalfSize.y > a_vScreenSize.y || p.y - a_vHalfSize.y < 0.0f) p.y = a_vPointer.y - a_vOffset.y;
    return p;
}

} // namespace Verdane::ScreenPlacement
