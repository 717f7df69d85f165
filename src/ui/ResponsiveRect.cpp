/*
 * Counts a window as portrait only when it is taller than wide, so a square one is landscape.
 * Update rewrites the rectangle only when that changes, leaving other code's adjustments alone in
 * between.
 */
#include "ui/ResponsiveRect.h"

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Verdane {

void ResponsiveRect::Apply() {
    const engine::Screen& s = scene()->screen();
    const int mode = s.height > s.width ? 1 : 0;
    engine::RectTransform* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    const Placement& p = mode == 1 ? portrait : landscape;
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->pivot = p.pivot;
    rt->sizeDelta = p.size;
    rt->SetAnchoredPosition(p.position);
    iApplied = mode;
}

void ResponsiveRect::Update() {
    const engine::Screen& s = scene()->screen();
    if ((s.height > s.width ? 1 : 0) != iApplied) Apply();
}

} // namespace Verdane
