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

    float ScaleFor(const Screen& screen) const;
};

} // namespace engine
