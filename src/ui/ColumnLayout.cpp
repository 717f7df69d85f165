/*
 * Places the active children in one downward pass, carrying a running depth that ends up as the
 * height of the card.
 */
#include "ui/ColumnLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/ResponsiveRect.h"

namespace Verdane {

float ColumnLayout::Arrange() {
    float y = fPadding;
    bool first = true;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        if (!first) y += fGap;
        first = false;
        const float h = rt->sizeDelta.y;
        rt->SetAnchors({0, 1}, {1, 1});
        rt->pivot = {0.5f, 1};
        // Offsets count down from the top edge: with padding 24 and gap 10, a first row 40 high
        // spans -24 to -64 and the next starts at -74.
        rt->SetOffsets({fPadding, -y - h}, {-fPadding, -y});
        y += h;
    }
    y += fPadding;
    if (!bFitHeight) return y;
    if (auto* own = GetComponent<engine::RectTransform>()) own->sizeDelta.y = y;
    if (auto* r = GetComponent<ResponsiveRect>()) r->landscape.size.y = r->portrait.size.y = y;
    return y;
}

} // namespace Verdane
