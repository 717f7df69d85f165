// Places a panel where the tree is not: one placement for a landscape window and one for a
// portrait window, switched whenever the window's shape changes.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Verdane {

struct RectPlacement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size{100.0f, 100.0f};
};

class AspectPlacement : public engine::Component {
public:
    RectPlacement landscape;
    RectPlacement portrait;

    /// Applies the placement for the scene's window now.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override;

private:
    int shown_ = -1; // 1 portrait, 0 landscape
};

} // namespace Verdane
