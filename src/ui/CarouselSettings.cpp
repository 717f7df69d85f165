/*
 * Works out snap progress, testing lerpTime for zero first because it is the divisor.
 */
#include "ui/CarouselSettings.h"

#include <algorithm>

namespace Verdane {

float CarouselSettings::EvaluateScrollPos(float a_fSeconds) const {
    if (lerpTime == 0.0f) return 1.0f;
    return std::clamp(lerpCurve.Evaluate(a_fSeconds / lerpTime), 0.0f, 1.0f);
}

} // namespace Verdane
