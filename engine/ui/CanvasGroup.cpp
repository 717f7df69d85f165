/*
 * Combines the enabled groups from an object up through its ancestors, multiplying opacities and
 * and-ing flags, and gives 1 or true where there are none.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
template <class F>
void ForEachGroupUp(const SceneObject* obj, F&& f) {
    for (const SceneObject* o = obj; o; o = o->parentObject()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            // Takes effect after this object's remaining groups, so those beside an ignoring group
            // still count, though its ancestors do not.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const SceneObject* obj) {
    float a = 1.0f;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject* obj) {
    bool v = true;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject* obj) {
    bool v = true;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

} // namespace engine
