// A float range whose ends are constants or shared values.
#pragma once

#include "core/shared/FloatRef.h"
#include "core/shared/float01.h"

namespace TarnwickCore {

class MinMaxFloat {
public:
    MinMaxFloat() = default;
    MinMaxFloat(FloatRef a_min, FloatRef a_max) : Min(std::move(a_min)), Max(std::move(a_max)) {}

    /// Below Min gives Min, else above Max gives Max, else the value.
    float Clamp(float a_value) const;
    /// Min + (Max − Min) × t.
    float Lerp(float01 a_t) const;
    /// Where the value lies between Min and Max, clamped to [0, 1]; meaningless when Min equals Max.
    float01 InverseLerp(float a_value) const;

    FloatRef Min;
    FloatRef Max;
};

} // namespace TarnwickCore
