/*
 * Works out the window pixels per canvas unit for the chosen mode.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(const Screen& s) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
        return scaleFactor * (s.dpi > 0 ? s.dpi : referenceDpi) / referenceDpi;
    case ScaleMode::ScaleWithScreenSize:
        break;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1.0f;
    // Blending logarithms lets opposite changes cancel: double width and half height at a match of
    // 0.5 give 1.
    float lw = std::log2(s.width / referenceResolution.x);
    float lh = std::log2(s.height / referenceResolution.y);
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    float scale = std::pow(2.0f, lw + (lh - lw) * m) * (userScale > 0 ? userScale : 1.0f);
    if (minShortSide > 0) {
        const float shortSide = static_cast<float>(s.width < s.height ? s.width : s.height);
        // A 720 pixel side at scale 2 is 360 units; with a minimum of 480 the scale drops to 1.5.
        if (shortSide / scale < minShortSide) scale = shortSide / minShortSide;
    }
    return scale;
}

} // namespace engine
