// An integer range whose ends are constants or shared values.
#pragma once

#include "core/shared/IntRef.h"
#include "core/shared/float01.h"

namespace TarnwickCore {

class MinMaxInt {
public:
    MinMaxInt() = default;
    MinMaxInt(IntRef a_min, IntRef a_max) : Min(std::move(a_min)), Max(std::move(a_max)) {}

    int Clamp(int a_value) const;
    /// The float interpolation between Min and Max, to the nearest integer with ties to even.
    int Lerp(float01 a_t) const;
    /// Computed in floating point, clamped to [0, 1].
    float01 InverseLerp(float a_value) const;

    IntRef Min;
    IntRef Max;
};

} // namespace TarnwickCore
