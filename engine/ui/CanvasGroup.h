// Opacity, input and pointer blocking for an element and everything below it. Opacities
// multiply down the tree; interactable and blocksRaycasts are and-ed; a group that ignores its
// parents starts afresh.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values of every enabled group on the object and its ancestors.
    static float AlphaAt(const SceneObject* obj);
    static bool InteractableAt(const SceneObject* obj);
    static bool BlocksRaycastsAt(const SceneObject* obj);
};

} // namespace engine
