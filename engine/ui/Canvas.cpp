/*
 * Flattens a tree of UI objects into entries_, a list in draw order that both drawing and hit
 * testing read. Layout sets the scale and walks parents before children, handing rect, scale,
 * opacity, blocking and clip downward. Populate reads the list forward and Raycast backward, so
 * what is drawn last is hit first. BuildDrawList lays out first, while RaycastAll uses the entries
 * of the last Layout, which must be run again after the tree changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::Layout() {
    // Cleared before the active test, so a disabled canvas leaves nothing to draw or hit.
    entries_.clear();
    if (!isActiveAndEnabled()) return;
    const Screen& screen = scene()->screen();
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scale_ = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    if (scale_ <= 0) scale_ = 1.0f;
    UIRect window{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    WalkState st{window, {scale_, scale_}, 1.0f, true, false, {}};
    Walk(gameObject(), st, true);
}

// The state is passed by value, so what an object changes reaches its descendants but not its
// siblings.
void Canvas::Walk(SceneObject* obj, WalkState st, bool isRoot) {
    if (!obj->activeInHierarchy()) return;
    // A nested canvas draws on its own.
    if (!isRoot && obj->GetComponent<Canvas>()) return;
    RectTransform* rt = obj->GetComponent<RectTransform>();
    if (rt && isRoot) {
        // The root covers the window whatever its authored offsets say.
        rt->Stretch();
        // The root is laid out in window pixels at scale 1; the canvas scale applies from its
        // children down.
        rt->Layout(st.parentRect, {1, 1});
        st.scale = {scale_, scale_};
    } else if (rt) {
        rt->Layout(st.parentRect, st.scale);
        st.scale = rt->pixelScale();
    }
    if (rt) st.parentRect = rt->screenRect();
    for (CanvasGroup* g : obj->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // A group of 0.5 inside another of 0.5 gives 0.25, or 0.5 if it ignores its parents.
        st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
        st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
    }
    for (Graphic* gr : obj->GetComponents<Graphic>())
        if (gr->enabled() && rt) entries_.push_back({gr, st.alpha, st.blocks, st.clipped, st.clip});
    // Comes after the object's own graphics are recorded, so a mask clips its descendants and not
    // itself. Nested masks narrow the clip to their overlap.
    if (rt && obj->GetComponent<RectMask2D>() && obj->GetComponent<RectMask2D>()->enabled()) {
        st.clip = st.clipped ? st.clip.Intersect(rt->screenRect()) : rt->screenRect();
        st.clipped = true;
    }
    for (const auto& child : obj->children()) Walk(child.get(), st, false);
}

void Canvas::Populate(UIDrawList& list) {
    UIResources& res = scene()->Service<UIResources>();
    for (const Entry& e : entries_) {
        if (e.alpha <= 0.0f) continue;
        if (e.clipped && e.clip.Empty()) continue;
        GraphicContext ctx{list, res, e.clipped ? &e.clip : nullptr, e.alpha};
        e.graphic->Populate(ctx);
    }
}

// Opacity is not tested here, so a fully transparent graphic can still take the pointer.
void Canvas::Raycast(Vector2 p, std::vector<UIRaycastResult>& out) const {
    for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
        const Entry& e = entries_[i];
        if (!e.blocks || !e.graphic->raycastTarget) continue;
        if (e.clipped && !e.clip.Contains(p)) continue;
        RectTransform* rt = e.graphic->rectTransform();
        if (!rt || !rt->screenRect().Contains(p)) continue;
        out.push_back({e.graphic->gameObject(), e.graphic, i});
    }
}

std::vector<Canvas*> Canvas::Sorted(Scene& scene) {
    std::vector<Canvas*> cs = scene.FindObjectsOfType<Canvas>();
    // A stable sort keeps canvases of equal order in the sequence they were found.
    std::stable_sort(cs.begin(), cs.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return cs;
}

void Canvas::LayoutAll(Scene& scene) {
    for (Canvas* c : Sorted(scene)) c->Layout();
}

void Canvas::BuildDrawList(Scene& scene, UIDrawList& list) {
    list.Clear();
    for (Canvas* c : Sorted(scene)) {
        c->Layout();
        c->Populate(list);
    }
}

std::vector<UIRaycastResult> Canvas::RaycastAll(Scene& scene, Vector2 p) {
    std::vector<UIRaycastResult> out;
    std::vector<Canvas*> cs = Sorted(scene);
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) (*it)->Raycast(p, out);
    return out;
}

} // namespace engine
