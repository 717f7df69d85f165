/*
 * Clamps in whole numbers but interpolates in float, reading both ends again on each call.
 */
#include "core/shared/MinMaxInt.h"

#include "engine/math/Mathf.h"

namespace TarnwickCore {

int MinMaxInt::Clamp(int a_value) const {
    const int lo = Min.Value();
    const int hi = Max.Value();
    if (a_value < lo) return lo;
    if (a_value > hi) return hi;
    return a_value;
}

int MinMaxInt::Lerp(float01 a_t) const {
    const float lo = static_cast<float>(Min.Value());
    const float hi = static_cast<float>(Max.Value());
    // From 0 to 5, t = 0.5 gives 2.5, which rounds to 2; from 0 to 3 it gives 1.5, which also
    // rounds to 2.
    return engine::Mathf::RoundToInt(lo + (hi - lo) * a_t);
}

float01 MinMaxInt::InverseLerp(float a_value) const {
    const float lo = static_cast<float>(Min.Value());
    return float01((a_value - lo) / (static_cast<float>(Max.Value()) - lo));
}

} // namespace TarnwickCore
