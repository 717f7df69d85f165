/*
 * Rounds by scaling up, rounding to a whole number and scaling back, and takes fractions with
 * fmod.
 */
#include "core/shared/Maths.h"

#include <cmath>

namespace TarnwickCore {

float Maths::Round(float a_value, int a_decimalPlaces) {
    // For 1.23 and two places the factor is 20: 24.6 rounds to 25, giving 1.25.
    const float factor = 10.0f * static_cast<float>(a_decimalPlaces);
    return std::nearbyint(a_value * factor) / factor;
}

// 2.75 gives 0.75 and -2.75 gives -0.75.
float Maths::GetFractionPart(float a_value) { return std::fmod(a_value, 1.0f); }

} // namespace TarnwickCore
