// How canvas units become window pixels: fixed, following the window size against a reference
// resolution, or following the display's DPI.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Screen.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;                    // ConstantPixelSize
    Vector2 referenceResolution{1280.0f, 720.0f}; // ScaleWithScreenSize
    // 0 follows the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight = 0.5f;
    float referenceDpi = 96.0f; // ConstantPhysicalSize: one unit is one pixel at this DPI
    // The player's interface size on top of the mode's scale (1 = as authored).
    float userScale = 1.0f;
    // ScaleWithScreenSize: the shorter side of the canvas never drops below this many units, so
    // a large interface size on a small window still leaves room for the panels (0: no limit).
    float minShortSide = 0.0f;

    float ScaleFor(const Screen& screen) const;
};

} // namespace engine
