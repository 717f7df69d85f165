// Placed on interface elements to tell whether the pointer is over them, with a hold-over of a
// few frames after it leaves so that a release just after the exit still counts as over.
#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Verdane {

class MouseOver : public engine::Component {
public:
    /// How the component reads and tints its element's graphic; wired to the interface toolkit.
    struct GraphicLink {
        std::function<engine::Color()> getColour;
        std::function<void(const engine::Color&)> setColour;
    };

    static constexpr int kHoldOverFrames = 5;

    bool bMouseOver = false;
    engine::Color oChangeColour{1, 1, 1, 1};
    engine::Color oOriginalColour{1, 1, 1, 1};
    GraphicLink oThisMaskableGraphic;
    int iMouseOffIn = 0;

    /// Pointer-enter and pointer-exit of this element, from the interface's event system.
    void OnPointerEnter();
    void OnPointerExit();

protected:
    void Start() override;
    void Update() override;

private:
    void Tint(const engine::Color& c);
};

} // namespace Verdane
