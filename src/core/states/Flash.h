// Swings a graphic's colour from its own through the flash colours and back, flashInterval
// seconds each way, until stopped; a stopped flash finishes at its starting colour.
#pragma once

#include <vector>

#include "core/states/GUIEffect.h"
#include "engine/curves/Gradient.h"

namespace TarnwickCore {

class Flash : public GUIEffect {
public:
    float flashInterval = 1.0f;
    std::vector<engine::Color> flashColors;
    float timer = 0.0f;
    int flipped = 1;
    engine::Gradient gradient;

    void ActiveUpdate() override { ApplyFlash(); }
    void DeactivatingUpdate() override;
    // Rebuilds the gradient from the graphic's colour and the flash colours.
    void BuildGradient();

protected:
    void Awake() override;

private:
    void ApplyFlash();
};

} // namespace TarnwickCore
