// The framework's looping text scroller: the text rolls upwards, wraps after its own height and
// follows the finger while held.
#pragma once

#include "core/components/LoopingScroll.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace TarnwickCore {

class ScrollingText : public engine::Component {
public:
    engine::Weak<engine::RectTransform> textObject;
    engine::Transform* textClone = nullptr;
    float scrollSpeed = 25.0f;
    float height = 0.0f;
    float scrollPosition = 0.0f;
    engine::Vector3 startPosition;
    bool active = true;
    float startY = 0.0f;
    float originalTouchPos = 0.0f;
    float originalScrollPos = 0.0f;

    void ToggleActive(bool a_active);
    void ResetPosition() { scrollPosition = startY; }
    /// Takes the text, measures it and makes its copy; the creation step calls it.
    void SetUp();

protected:
    void Awake() override { SetUp(); }
    void Update() override;

private:
    bool setUp_ = false;
};

} // namespace TarnwickCore
