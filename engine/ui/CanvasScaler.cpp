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
    float lw = std::log2(s.width / referenceResolution.x);
    float lh = std::log2(s.height / referenceResolution.y);
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

} // namespace engine
