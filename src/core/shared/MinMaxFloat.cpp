/*
 * Both ends are read again on each call, so a changed shared value counts from the next call on.
 */
#include "core/shared/MinMaxFloat.h"

namespace TarnwickCore {

float MinMaxFloat::Clamp(float a_value) const {
    const float lo = Min.Value();
    const float hi = Max.Value();
    if (a_value < lo) return lo;
    if (a_value > hi) return hi;
    return a_value;
}

float MinMaxFloat::Lerp(float01 a_t) const {
    const float lo = Min.Value();
    return lo + (Max.Value() - lo) * a_t;
}

float01 MinMaxFloat::InverseLerp(float a_value) const {
    const float lo = Min.Value();
    // With a range of 2 to 6, 3 gives 0.25, while 9 gives 1.75, which float01 cuts to 1.
    return float01((a_value - lo) / (Max.Value() - lo));
}

} // namespace TarnwickCore
