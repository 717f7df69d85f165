/*
 * Copies one of two placements onto the object's RectTransform, and does so again when the
 * window's orientation differs from the one last applied.
 */
#include "ui/AspectPlacement.h"

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Verdane {

void AspectPlacement::Apply() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Screen& screen = scene()->screen();
    const bool portrait = screen.height > screen.width;
    // The local bool hides the member of the same name, hence this->. A square window counts as
    // landscape.
    const RectPlacement& p = portrait ? this->portrait : landscape;
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->pivot = p.pivot;
    rect->sizeDelta = p.size;
    rect->SetAnchoredPosition(p.position);
    shown_ = portrait ? 1 : 0;
}

void AspectPlacement::LateUpdate() {
    const engine::Screen& screen = scene()->screen();
    if ((screen.height > screen.width ? 1 : 0) != shown_) Apply();
}

} // namespace Verdane
