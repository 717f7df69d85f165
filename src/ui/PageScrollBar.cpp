/*
 * Links a slider and a scroll view through two listeners that share bSyncing, and checks each
 * frame whether the page needs the bar at all.
 */
#include "ui/PageScrollBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Verdane {

void PageScrollBar::Start() {
    engine::Slider* bar = oBar.Get();
    engine::ScrollRect* scroll = oScroll.Get();
    // Listeners are added just once, here, so both references must be set before Start.
    if (!bar || !scroll) return;
    bar->onValueChanged.AddListener([this](float v) {
        if (bSyncing) return;
        // Moving the page makes it report back to the other listener; the flag stops that echo.
        bSyncing = true;
        if (engine::ScrollRect* s = oScroll.Get()) s->SetNormalizedPosition({0, v});
        bSyncing = false;
    });
    scroll->onValueChanged.AddListener([this](engine::Vector2 n) {
        if (bSyncing) return;
        bSyncing = true;
        if (engine::Slider* b = oBar.Get()) b->SetValue(n.y);
        bSyncing = false;
    });
}

void PageScrollBar::LateUpdate() {
    const engine::ScrollRect* scroll = oScroll.Get();
    engine::SceneObject* shown = oShown.Get();
    if (!scroll || !shown) return;
    const engine::RectTransform* content = scroll->content.Get();
    const engine::RectTransform* view = scroll->viewport.Get();
    // The slack of 1 keeps rounding from showing the bar for a page that just fits.
    const bool taller = content && view && content->screenRect().height() > view->screenRect().height() + 1.0f;
    if (shown->activeSelf() != taller) shown->SetActive(taller);
}

} // namespace Verdane
