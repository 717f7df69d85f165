// The water values of one pot template: how far the water surface widens as it rises, and between
// which heights it moves in this pot.
#pragma once

#include "decoration/PreviewSettings.h"
#include "engine/math/Vector2.h"

namespace Verdane {

class PotSettings : public PreviewSettings {
public:
    engine::Vector2 GetWaterPlaneScaleMultiplier() const { return vWaterPlaneScaleMultiplier; }
    engine::Vector2 GetWaterHeightRange() const { return vWaterHeightRange; }

    engine::Vector2 vWaterPlaneScaleMultiplier{1.0f, 1.05f}; // surface scale at height fraction 0 and 1
    engine::Vector2 vWaterHeightRange{-5.6f, 2.9f};          // lowest and highest surface height
};

} // namespace Verdane
