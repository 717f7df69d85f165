// Places a panel one way in a landscape window and another way in a portrait one (a phone held
// upright): anchors, pivot, position and size for each, applied whenever the window turns.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Verdane {

class ResponsiveRect : public engine::Component {
public:
    struct Placement {
        engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
        engine::Vector2 pivot{0.5f, 0.5f};
        engine::Vector2 position;
        engine::Vector2 size{100, 100};
    };

    Placement landscape, portrait;

    /// Applies the placement for the current window now.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void Update() override;

private:
    int iApplied = -1; // 0 landscape, 1 portrait
};

} // namespace Verdane
