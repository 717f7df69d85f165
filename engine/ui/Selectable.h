// Base of the controls: takes pointer presses while interactable (its own flag and every group
// above it) and tints its target graphic for the normal, highlighted, pressed and disabled looks.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class RectTransform;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerEnterHandler, public IPointerExitHandler,
                   public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Weak<Graphic> targetGraphic;
    ColorBlock colors;

    // Its own flag and every enclosing group's.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }
    RectTransform* rectTransform() const;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool inside_ = false;
    bool down_ = false;
};

} // namespace engine
