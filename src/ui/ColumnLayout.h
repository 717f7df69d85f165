// Stacks the active children of a card from the top, each at its own height with a gap between,
// and makes the card as tall as they need (plus padding), so rows that come and go (desktop-only
// entries, the capture row) never leave holes.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class ColumnLayout : public engine::Component {
public:
    float fPadding = 24.0f;
    float fGap = 10.0f;
    bool bFitHeight = true;

    /// Places the rows now; returns the height the card needs.
    float Arrange();

protected:
    // Arranged as soon as it shows, so a page never appears for a frame with its rows piled up.
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

} // namespace Verdane
