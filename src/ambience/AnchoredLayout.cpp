/*
 * Shares the width left after margins and gaps equally between the children and writes it as
 * anchor fractions with zero offsets.
 */
#include "ambience/AnchoredLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Verdane {

void AnchoredLayout::Layout() {
    engine::Transform* t = transform();
    const int n = t->childCount();
    if (n == 0) return;
    // Margins of 5 and 5 and a gap of 2 leave four children 100 - 10 - 6 = 84, so 21 each. Capped
    // at 15, they leave 24 spare and the row starts at 5 + 12 = 17.
    const float free = 100.0f - fLeft - fRight - fSpace * static_cast<float>(n - 1);
    float w = free / static_cast<float>(n);
    if (bConstrainSize && w > fMaxWidth) w = fMaxWidth;
    const float offset = (free - w * static_cast<float>(n)) * 0.5f; // the spare width centres the row
    for (int i = 0; i < n; ++i) {
        auto* rect = t->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>();
        // A child without a RectTransform still uses up its slot.
        if (!rect) continue;
        const float left = fLeft + offset + static_cast<float>(i) * (w + fSpace);
        rect->SetAnchors({left / 100.0f, fBottom / 100.0f}, {(left + w) / 100.0f, (100.0f - fTop) / 100.0f});
        rect->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    }
}

} // namespace Verdane
