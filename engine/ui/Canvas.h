// Root of a UI tree. Lays out its RectTransforms against the window each frame, then either
// writes the draw list (after every component has run) or answers hit tests. Canvases with a
// higher sortingOrder draw later and are hit first.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Graphic;
class RectTransform;
class Scene;

struct UIRaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0; // draw order within the canvas; higher is nearer the viewer
};

class Canvas : public Component {
public:
    int sortingOrder = 0;

    float scaleFactor() const { return scale_; }
    RectTransform* rectTransform() const;
    // Places every element; call after changing the tree when results are needed at once.
    void Layout();
    void Populate(UIDrawList& list);
    // Every pointer target under a window point, nearest first.
    void Raycast(Vector2 screenPoint, std::vector<UIRaycastResult>& out) const;

    // All active canvases of a scene, laid out and drawn in sorting order.
    static void BuildDrawList(Scene& scene, UIDrawList& list);
    // All pointer targets under a point across canvases, nearest first.
    static std::vector<UIRaycastResult> RaycastAll(Scene& scene, Vector2 screenPoint);
    static void LayoutAll(Scene& scene);

protected:
    void Awake() override;

private:
    struct Entry {
        Graphic* graphic;
        float alpha;
        bool blocks;
        bool clipped;
        UIRect clip;
    };
    struct WalkState {
        UIRect parentRect;
        Vector2 scale;
        float alpha;
        bool blocks;
        bool clipped;
        UIRect clip;
    };
    void Walk(SceneObject* obj, WalkState st, bool isRoot);
    static std::vector<Canvas*> Sorted(Scene& scene);

    float scale_ = 1.0f;
    std::vector<Entry> entries_;
};

} // namespace engine
